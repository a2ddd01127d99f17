#pragma once
// Plays a script's statements on a game session: frames at the headless
// frame time, the pointer at scene objects, expectations checked between
// frames. Commands drive the game through the runner's steps below.

#include "script_parser.hpp"
#include "script_target.hpp"

#include "platform/log.hpp"
#include "platform/math.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tavi {
class Engine;
class Scene;
} // namespace tavi

namespace tavi::app {

// What a script plays on: one game session at a time.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual Engine& engine() = 0;
    // One frame of the headless frame time, drawn.
    virtual void frame() = 0;
    virtual void screenshotNextFrame(std::filesystem::path file) = 0;
    // Replaces the session by a fresh one over the same store, no scene entered.
    virtual void renew() = 0;
};

class ScriptRunner {
public:
    // Errors the game logs while the runner lives also go into its messages.
    explicit ScriptRunner(ScriptHost& host);
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    ~ScriptRunner();

    // Enters the first scene and plays every statement. Throws ScriptError
    // at the first failure; returns at the end of the script or of the run.
    void play(const Script& script, int firstScene);
    std::int64_t framesPlayed() const { return frames_; }

    // The steps commands are made of; each fails with ScriptFailure.
    Engine& engine();
    Scene& scene();
    void runFrames(int count);
    // Whole frames covering the seconds.
    void runSeconds(double seconds);
    void runUntil(const ScriptCondition& condition, double seconds);
    void expect(const ScriptCondition& condition);
    Vec2 screenPoint(const ScriptTarget& target);
    // Each pointer step takes effect in one frame, which it runs.
    void press(Vec2 screen);
    void moveTo(Vec2 screen);
    void release(Vec2 screen);
    void tap(Vec2 screen);
    // Press, a move every frame along the line for the seconds, release.
    void drag(Vec2 from, Vec2 to, double seconds);
    // Switches at the end of the frame it runs, as the game's own loads do.
    void loadScene(int buildIndex);
    void screenshot(const std::filesystem::path& file);
    void pause(bool paused);
    // As the game quits: components save, the store is flushed; the run ends.
    void quit();
    // Quits, then starts again at scene 0 over the same store.
    void restart();

private:
    struct GameQuit {};

    void enterScene(int buildIndex);
    // Fails unless change put a new scene of the build index in place.
    void switchScene(int buildIndex, const std::function<void()>& change);
    void quitGame();
    // The errors logged since the mark, for a message.
    std::string errorsSince(std::size_t mark) const;

    ScriptHost& host_;
    Log::Sink previousSink_;
    std::vector<std::string> errors_;
    std::int64_t frames_ = 0;
    bool ended_ = false;
};

} // namespace tavi::app
