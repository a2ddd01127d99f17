/*
 * Runs the frame loop for one scene: it advances the shared clock, takes in pointer input, runs
 * the component steps, and only then removes objects and changes scenes. Scene changes asked for
 * through loadScene or loadSceneAsync are only noted and reach switchTo in endOfFrame, while
 * enterScene switches at once and so belongs between frames. The latest engine is the current one,
 * and its destructor hands that role back to the one before, so engines must be destroyed in
 * reverse order of creation.
 */
#include "platform/engine.hpp"

#include "platform/assets.hpp"

#include "platform/camera.hpp"
#include "platform/class_state.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/random.hpp"
#include "platform/time.hpp"

#include <exception>
#include <limits>
#include <utility>

namespace tavi {
namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(EngineConfig config)
    : store_(config.store ? std::move(config.store) : std::make_shared<MemoryStore>()),
      screenWidth_(config.screenWidth), screenHeight_(config.screenHeight), previous_(currentEngine) {
    currentEngine = this;
    // The clock, random state and class fields are shared by the whole process, so making an
    // engine resets them for an older one still alive too.
    Time::state() = {};
    Random::initState(config.seed);
    ClassState::resetAll();
}

Engine::~Engine() {
    // Unloaded while this engine is still current, so code run by the unload can reach it through
    // current().
    if (scene_) scene_->unload();
    scene_.reset();
    currentEngine = previous_;
}

Engine& Engine::current() {
    if (!currentEngine) std::terminate();
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::registerScene(int buildIndex, SceneBuilder builder) { builders_[buildIndex] = std::move(builder); }

bool Engine::hasScene(int buildIndex) const { return builders_.count(buildIndex) != 0; }

void Engine::loadScene(int buildIndex) { pendingLoad_ = buildIndex; }

std::shared_ptr<const SceneLoad> Engine::loadSceneAsync(int buildIndex) {
    asyncLoad_ = std::make_shared<SceneLoad>();
    asyncLoad_->buildIndex = buildIndex;
    // Asked for in frame 10, the load is passed over at the end of 10 and entered at the end of
    // 11.
    asyncRequestFrame_ = Time::frameCount();
    return asyncLoad_;
}

void Engine::enterScene(int buildIndex) { switchTo(buildIndex); }

void Engine::switchTo(int buildIndex) {
    auto found = builders_.find(buildIndex);
    if (found == builders_.end()) {
        Log::error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // Built apart from the loaded scene, so a builder that throws loses only next.
    auto next = std::make_unique<Scene>(buildIndex);
    try {
        found->second(*next);
    } catch (const std::exception& e) {
        // The scene that is there stays: a scene is never half entered.
        Log::error("scene " + std::to_string(buildIndex) + " failed to load: " + e.what());
        return;
    }
    // It points into the scene about to be unloaded.
    pressedObject_ = nullptr;
    if (scene_) scene_->unload();
    scene_ = std::move(next);
    // The art and sounds only the scene left behind held go with it.
    Assets::releaseUnused();
    scene_->activate();
}

void Engine::setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

template <class Step>
void Engine::forEachLive(Scene& scene, Step step, bool includeNew) {
    const std::int64_t frame = Time::frameCount();
    // Components added during the step wait for the next frame.
    const std::size_t count = scene.components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = scene.components_[i];
        // Per-frame steps need a component that has started and was live before this frame;
        // application events pass includeNew and need only live_.
        if (!c->live_ || (!includeNew && (!c->started_ || c->liveSinceFrame_ >= frame)))
            continue;
        step(*c);
    }
}

void Engine::runStarts(Scene& scene) {
    const std::int64_t frame = Time::frameCount();
    // Taken out first, so that components queued while a start() runs go to a fresh list and do
    // not disturb this loop.
    std::vector<Component*> due = std::move(scene.pendingStart_);
    scene.pendingStart_.clear();
    for (Component* c : due) {
        if (c->started_ || c->destroyPending_ || !c->live_) continue;  // re-queued when live again
        // It became live during this frame, so it is kept for the next one.
        if (c->liveSinceFrame_ >= frame) {
            scene.pendingStart_.push_back(c);
            continue;
        }
        c->started_ = true;
        c->start();
    }
}

void Engine::sendPointer(SceneObject* target, void (Component::*handler)()) {
    if (!target) return;
    const auto& components = target->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.live_) (c.*handler)();
    }
}

namespace {
// The collider nearest the camera: smallest world z, the later one on ties.
SceneObject* topmost(const std::vector<Collider2D*>& hits) {
    // With z values 2, 0, 0 the third hit wins; no hits give nullptr.
    SceneObject* best = nullptr;
    float bestZ = std::numeric_limits<float>::infinity();
    for (Collider2D* c : hits) {
        const float z = c->object().position().z;
        if (z <= bestZ) {
            bestZ = z;
            best = &c->object();
        }
    }
    return best;
}

bool containsPoint(const SceneObject& object, Vec2 p) {
    for (Collider2D* c : object.getComponents<Collider2D>())
        if (c->isActiveAndEnabled() && c->overlapPoint(p)) return true;
    return false;
}
} // namespace

void Engine::dispatchPointer(Scene& scene) {
    const PointerFrame& p = pointer_.frame();
    if (hooks_.uiPointer && hooks_.uiPointer(p)) {
        // The UI took the pointer; a press that began on the world still gets its release.
        if (p.released && pressedObject_) sendPointer(std::exchange(pressedObject_, nullptr), &Component::onPointerUp);
        return;
    }
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vec2 world = camera->screenToWorldPoint(p.screen).xy();
    if (p.pressed) {
        pressedObject_ = topmost(scene.physics().overlapPointAll(world));
        pressedOver_ = pressedObject_ != nullptr;
        sendPointer(pressedObject_, &Component::onPointerDown);
    } else if (p.held && pressedObject_ && !(p.screen == p.previousScreen)) {
        sendPointer(pressedObject_, &Component::onPointerDrag);
        const bool over = containsPoint(*pressedObject_, world);
        // Sent once per departure: pressedOver_ turns false, and another exit comes only after the
        // pointer has returned.
        if (pressedOver_ && !over) sendPointer(pressedObject_, &Component::onPointerExit);
        pressedOver_ = over;
    }
    // The field is cleared before onPointerUp runs. The release goes to the pressed object even
    // when the pointer has left it.
    if (p.released && pressedObject_) sendPointer(std::exchange(pressedObject_, nullptr), &Component::onPointerUp);
}

void Engine::frame(double frameSeconds) {
    TimeState& t = Time::state();
    ++t.frameCount;
    // With timeScale 0 game time stands still and no fixed steps fall due, yet update still runs
    // with deltaTime 0.
    const double scaled = frameSeconds * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;
    t.realTime += frameSeconds;
    pointer_.beginFrame();
    backThisFrame_ = std::exchange(backPending_, false);

    if (Scene* scene = scene_.get()) {
        runStarts(*scene);
        dispatchPointer(*scene);

        // Time left over carries on to later frames: at 1/60 s the first frame runs no step and
        // the next five run one each, so six frames cover 0.1 s in five steps.
        fixedAccumulator_ += scaled;
        // A small tolerance keeps 0.02 s frames from drifting a step behind.
        while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-7) {
            fixedAccumulator_ -= Time::kFixedDeltaTime;
            t.inFixedStep = true;
            forEachLive(*scene, [](Component& c) { c.fixedUpdate(); }, false);
            t.inFixedStep = false;
        }
        forEachLive(*scene, [](Component& c) { c.update(); }, false);
        scene->sequences().resumeAll();
        forEachLive(*scene, [](Component& c) { c.lateUpdate(); }, false);
        if (hooks_.draw) hooks_.draw(*scene);
    }
    endOfFrame();
}

void Engine::endOfFrame() {
    if (scene_) {
        // Must come before removePending, or pressedObject_ would be left pointing at a removed
        // object.
        if (pressedObject_ && pressedObject_->destroyPendingInHierarchy()) pressedObject_ = nullptr;
        scene_->removePending();
    }
    // loadScene goes first; a background load that is also due then waits for a later frame.
    if (pendingLoad_ >= 0) {
        switchTo(std::exchange(pendingLoad_, -1));
    } else if (asyncLoad_ && Time::frameCount() > asyncRequestFrame_) {
        switchTo(asyncLoad_->buildIndex);
        asyncLoad_->isDone = true;
        asyncLoad_.reset();
    }
}

void Engine::applicationPause(bool paused) {
    if (scene_) forEachLive(*scene_, [paused](Component& c) { c.onApplicationPause(paused); }, true);
}

void Engine::applicationQuit() {
    if (scene_) forEachLive(*scene_, [](Component& c) { c.onApplicationQuit(); }, true);
}

} // namespace tavi
