/*
 * Runs the loading scene as sequences side by side: the emblem's growth, the prefetch of
 * MenuCanvas::sceneToLoad and its asynchronous load. Prefetch and load do not wait for each other.
 * The load begins after kWaitSeconds even if step() still has work left, so the prefetch can only
 * spare it time, not hold it up.
 */
#include "scenes/scene_loader.hpp"

#include "menus/menu_canvas.hpp"

#include "platform/engine.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tavi {

void SceneLoader::start() {
    loadAnimImg = loadAnim ? loadAnim->getComponent<Image>() : nullptr;
    if (loadAnimImg) startSequence(AnimateScale({}, {kEmblemSize, kEmblemSize}, loadAnimImg));
    // Hides the emblem by switching off the canvas; the sequences below still run, so the scene
    // loads as usual.
    if (MenuCanvas::loadCredits)
        if (auto* canvas = object().getComponent<Canvas>()) canvas->setEnabled(false);
    startSequence(PrefetchNewScene());
    startSequence(LoadNewScene());
}

Sequence SceneLoader::PrefetchNewScene() {
    // Held until the loading scene goes, after the next one is built.
    ahead_ = std::make_unique<ScenePrefetch>(MenuCanvas::sceneToLoad);
    while (!ahead_->step(kPrefetchMs)) co_await nextFrame();
}

Sequence SceneLoader::LoadNewScene() {
    co_await seconds(kWaitSeconds);
    const auto load = Engine::current().loadSceneAsync(MenuCanvas::sceneToLoad);
    while (!load->isDone) co_await nextFrame();
}

Sequence SceneLoader::AnimateScale(Vec2, Vec2 newScale, Image* img) {
    auto* rect = img->object().getComponent<RectTransform>();
    if (!rect) co_return;
    for (float t = 0; t < 1; t += 2 * Time::deltaTime()) {
        // Blends from the current size, not from a fixed start, so each step closes a share t of
        // the gap that is left: with 60 units to go, a step at t = 0.5 leaves 30. t rises by 2 a
        // second, so growth takes half a second, as long as kWaitSeconds.
        rect->setSizeDelta(Lerp(rect->sizeDelta(), newScale, t));
        co_await nextFrame();
    }
}

namespace {
const ComponentRegistration<SceneLoader> registration{"SceneLoader", [](FieldList<SceneLoader>& f) {
    f.add("loadAnim", &SceneLoader::loadAnim);
}};
} // namespace

} // namespace tavi
