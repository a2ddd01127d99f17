#pragma once
// The engine: owns the loaded scene, the clock, the pointer and the store,
// and runs the frame.
//
// A frame, in this order:
//   1. first-frame steps of components that became live since the last frame
//   2. pointer events on colliders (press, drag, release, exit); UI events
//   3. the fixed steps owed by the elapsed game time (0.02 s each)
//   4. per-frame steps
//   5. sequences resumed
//   6. after-frame steps
//   7. drawing
//   8. removals asked for during the frame, then a requested scene change

#include "platform/input.hpp"
#include "platform/scene.hpp"
#include "platform/store.hpp"

#include <functional>
#include <map>
#include <memory>

namespace tavi {

using SceneBuilder = std::function<void(Scene&)>;

// A scene loading in the background.
struct SceneLoad {
    int buildIndex = -1;
    bool isDone = false;
};

struct EngineConfig {
    int screenWidth = 1280;
    int screenHeight = 720;
    std::uint64_t seed = 1;
    // The persistent store, which may outlive the engine (a restart keeps it);
    // a fresh in-memory store when empty.
    std::shared_ptr<KeyValueStore> store;
};

// Hooks a presentation layer plugs in.
struct FrameHooks {
    // Before collider pointer events; returns true when the UI took the
    // pointer this frame, so the world beneath receives nothing.
    std::function<bool(const PointerFrame&)> uiPointer;
    std::function<void(Scene&)> draw;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The engine of this process (the last one made and still alive).
    static Engine& current();
    static bool exists();

    // Runs one frame that lasted frameSeconds of real time.
    void frame(double frameSeconds);

    // Scenes by build index.
    void registerScene(int buildIndex, SceneBuilder builder);
    bool hasScene(int buildIndex) const;
    // Replaces the loaded scene at the end of this frame.
    void loadScene(int buildIndex);
    // Loads in the background: the scene is built and entered at the end of
    // the next frame, then isDone is set.
    std::shared_ptr<const SceneLoad> loadSceneAsync(int buildIndex);
    // Builds and enters a scene at once, between frames (start-up and tests).
    void enterScene(int buildIndex);
    Scene* activeScene() const { return scene_.get(); }
    int activeSceneIndex() const { return scene_ ? scene_->buildIndex() : -1; }

    // Application events, delivered between frames to every live component.
    void applicationPause(bool paused);
    void applicationQuit();

    // The phone's back button (Escape on a desktop); seen in the next frame.
    void pressBack() { backPending_ = true; }
    bool backPressedThisFrame() const { return backThisFrame_; }
    // The reveal key (Space on a desktop) as the last key event left it.
    void setRevealKeyHeld(bool held) { revealKeyHeld_ = held; }
    bool revealKeyHeld() const { return revealKeyHeld_; }

    PointerQueue& pointer() { return pointer_; }
    KeyValueStore& store() { return *store_; }
    FrameHooks& hooks() { return hooks_; }
    void setScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

private:
    template <class Step>
    void forEachLive(Scene& scene, Step step, bool includeNew);
    void runStarts(Scene& scene);
    void dispatchPointer(Scene& scene);
    void sendPointer(SceneObject* target, void (Component::*handler)());
    void endOfFrame();
    void switchTo(int buildIndex);

    std::shared_ptr<KeyValueStore> store_;
    std::unique_ptr<Scene> scene_;
    std::map<int, SceneBuilder> builders_;
    int pendingLoad_ = -1;
    std::shared_ptr<SceneLoad> asyncLoad_;
    std::int64_t asyncRequestFrame_ = 0;
    PointerQueue pointer_;
    FrameHooks hooks_;
    int screenWidth_;
    int screenHeight_;
    double fixedAccumulator_ = 0;
    // The object where the held pointer went down, and whether it is still over it.
    SceneObject* pressedObject_ = nullptr;
    bool pressedOver_ = false;
    bool backPending_ = false;
    bool backThisFrame_ = false;
    bool revealKeyHeld_ = false;
    Engine* previous_ = nullptr;
};

} // namespace tavi
