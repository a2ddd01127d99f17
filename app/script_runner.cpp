/*
 * Plays parsed statements in order against the host's game session. Steps that need the game to
 * react hand the engine their input or request first and then run frames, all through runFrames,
 * which counts them and throws GameQuit once the game asks to quit. play turns that and the other
 * failures into a ScriptError naming the line. Errors the game logs are collected on the side, so
 * that a failed scene switch can say why.
 */
#include "script_runner.hpp"

#include "platform/application.hpp"
#include "platform/engine.hpp"
#include "platform/headless_driver.hpp"

#include <algorithm>
#include <cmath>

namespace tavi::app {
namespace {

int framesFor(double seconds) {
    // Rounds up to cover the whole time, while the small subtraction absorbs floating-point noise:
    // a quotient of 30.000000000000004 gives 30 frames, not 31.
    return static_cast<int>(std::ceil(seconds / HeadlessDriver::kFrameSeconds - 1e-6));
}

} // namespace

ScriptRunner::ScriptRunner(ScriptHost& host) : host_(host) {
    // The sink captures this, so the destructor must put the previous one back before the runner
    // goes away. Lines are still passed on to that previous sink.
    previousSink_ = Log::setSink([this](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors_.emplace_back(line);
        if (previousSink_) previousSink_(level, line);
    });
}

ScriptRunner::~ScriptRunner() {
    Log::setSink(std::move(previousSink_));
}

void ScriptRunner::play(const Script& script, int firstScene) {
    try {
        // No statement has run yet, so failures here name only the file.
        enterScene(firstScene);
    } catch (const ScriptFailure& e) {
        throw ScriptError(script.file, e.what());
    } catch (const std::exception& e) {
        throw ScriptError(script.file, std::string("the game failed: ") + e.what());
    }
    const auto& statements = script.statements;
    for (std::size_t i = 0; i < statements.size() && !ended_; ++i) {
        const ScriptStatement& s = statements[i];
        // The order of the handlers matters: ScriptFailure is itself a std::exception and must be
        // caught first. GameQuit is not one, so it needs its own handler.
        try {
            s.action(*this);
        } catch (const GameQuit&) {
            quitGame();
            // Quitting during the third of five statements leaves 5 - 2 - 1 = 2, an error.
            // Quitting during the last leaves 0 and counts as a normal end.
            const std::size_t left = statements.size() - i - 1;
            if (left == 0) return;
            throw ScriptError(script.file, s.line, s.text,
                              "the game quit here, with " + std::to_string(left) +
                                  (left == 1 ? " line" : " lines") + " of the script left");
        } catch (const ScriptFailure& e) {
            throw ScriptError(script.file, s.line, s.text, e.what());
        } catch (const std::exception& e) {
            throw ScriptError(script.file, s.line, s.text,
                              std::string("the game failed: ") + e.what());
        }
    }
}

Engine& ScriptRunner::engine() {
    return host_.engine();
}

Scene& ScriptRunner::scene() {
    Scene* scene = engine().activeScene();
    if (!scene) ScriptArgs::fail("no scene is loaded");
    return *scene;
}

void ScriptRunner::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        host_.frame();
        ++frames_;
        // Tested after the frame, so the frame in which the game asks to quit is still counted.
        if (Application::quitRequested()) throw GameQuit{};
    }
}

void ScriptRunner::runSeconds(double seconds) {
    runFrames(framesFor(seconds));
}

void ScriptRunner::runUntil(const ScriptCondition& condition, double limit) {
    const int budget = framesFor(limit);
    // Checks before the first frame and again after the last: a budget of 3 gives four checks and
    // three frames. A condition that already holds costs no frame.
    for (int frame = 0;; ++frame) {
        const ScriptFinding f = condition.check(engine());
        if (f.holds) return;
        if (frame >= budget)
            ScriptArgs::fail("waited " + formatScriptNumber(limit) + " s: expected " +
                             condition.description + ", found " + f.found);
        runFrames(1);
    }
}

void ScriptRunner::expect(const ScriptCondition& condition) {
    const ScriptFinding f = condition.check(engine());
    if (!f.holds) ScriptArgs::fail("expected " + condition.description + ", found " + f.found);
}

Vec2 ScriptRunner::screenPoint(const ScriptTarget& target) {
    return target.screenPoint(scene());
}

void ScriptRunner::press(Vec2 screen) {
    engine().pointer().push({PointerEvent::Kind::Press, screen});
    runFrames(1);
}

void ScriptRunner::moveTo(Vec2 screen) {
    engine().pointer().push({PointerEvent::Kind::Move, screen});
    runFrames(1);
}

void ScriptRunner::release(Vec2 screen) {
    engine().pointer().push({PointerEvent::Kind::Release, screen});
    runFrames(1);
}

// Takes two frames, so the game sees the press and the release separately.
void ScriptRunner::tap(Vec2 screen) {
    press(screen);
    release(screen);
}

void ScriptRunner::drag(Vec2 from, Vec2 to, double seconds) {
    press(from);
    // At least one move, so even a drag of 0 seconds reaches its end before the release. With 30
    // steps the first move is 1/30 of the way and the last exactly at the end, 32 frames in all
    // with press and release.
    const int steps = std::max(1, framesFor(seconds));
    for (int i = 1; i <= steps; ++i)
        moveTo(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    release(to);
}

void ScriptRunner::loadScene(int buildIndex) {
    switchScene(buildIndex, [&] {
        engine().loadScene(buildIndex);
        runFrames(1);
    });
}

// Runs no frame, unlike loadScene, whose request takes effect in the frame after it.
void ScriptRunner::enterScene(int buildIndex) {
    switchScene(buildIndex, [&] { engine().enterScene(buildIndex); });
}

void ScriptRunner::switchScene(int buildIndex, const std::function<void()>& change) {
    if (!engine().hasScene(buildIndex))
        ScriptArgs::fail("no scene with build index " + std::to_string(buildIndex));
    // A scene that fails to build leaves the one before in place.
    const Scene* before = engine().activeScene();
    // Remembers how many errors there were, so that the message lists only those logged during
    // this switch.
    const std::size_t mark = errors_.size();
    change();
    // Comparing addresses as well as indices catches a failed reload of the current scene, where
    // the index alone would look right.
    if (!engine().activeScene() || engine().activeScene() == before ||
        engine().activeSceneIndex() != buildIndex)
        ScriptArgs::fail("scene " + std::to_string(buildIndex) + " did not load" +
                         errorsSince(mark));
}

std::string ScriptRunner::errorsSince(std::size_t mark) const {
    std::string out;
    for (std::size_t i = mark; i < errors_.size(); ++i)
        out += (i == mark ? ": " : "; ") + errors_[i];
    return out;
}

void ScriptRunner::screenshot(const std::filesystem::path& file) {
    // A bare file name such as shot.png has no folder to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    host_.screenshotNextFrame(file);
    runFrames(1);
}

void ScriptRunner::pause(bool paused) {
    engine().applicationPause(paused);
}

void ScriptRunner::quitGame() {
    // Quitting comes before the flush, so that what components save on the way out is written too.
    engine().applicationQuit();
    engine().store().flush();
}

void ScriptRunner::quit() {
    quitGame();
    ended_ = true;
}

// The engine belongs to the session that renew replaces, so no reference to it may be kept across
// that call. Collected errors and the frame count carry on.
void ScriptRunner::restart() {
    quitGame();
    host_.renew();
    enterScene(0);
}

} // namespace tavi::app
