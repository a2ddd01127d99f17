#include "puzzles/cave/cave_scroll.hpp"

#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>
#include <cmath>

namespace tavi {
namespace {
Vec3 pointerScreen() {
    const Vec2 p = Input::mousePosition();
    return {p.x, p.y, 0};
}
} // namespace

void CaveScroll::start() {
    draggingCave = false;
    Fit();
}

// The picture fills the view's height; on a very wide screen three quarters
// of its width fill the view's width instead, so it can always scroll.
void CaveScroll::Fit() {
    if (fitted_) return;
    caveRenderer = object().getComponent<SpriteRenderer>();
    const Camera* camera = Camera::main();
    if (!caveRenderer || !camera) return;
    const float h = 2 * camera->orthographicSize;
    const float w = h * Camera::aspect();
    const Vec3 size = caveRenderer->bounds().size();
    if (size.x <= 0 || size.y <= 0) return;
    const float shrink = w / h < kWideScreen ? size.y / h : size.x * 0.75f / w;
    object().setLocalScale(object().localScale() / shrink);
    const float width = caveRenderer->bounds().size().x;
    maxScrollDist = std::max(0.0f, (0.75f * width - w) / 2);
    scrollMultiplier = static_cast<float>(Camera::viewport().width) / w;
    fitted_ = true;
}

void CaveScroll::SetCaveOrigPos() { caveOrigPos = object().position(); }

void CaveScroll::Press() {
    if (caveOrigPos == Vec3{}) SetCaveOrigPos();
    mouseDownRegistered = true;
    dragStartPos = pointerScreen();
    caveStartPos = object().position();
}

void CaveScroll::Drag() {
    if (!mouseDownRegistered) return;
    currDragPos = pointerScreen();
    if (std::abs(currDragPos.x - dragStartPos.x) > kTapSlack) draggingCave = true;
    const float x = caveStartPos.x - (dragStartPos.x - currDragPos.x) / scrollMultiplier;
    const float clamped = std::clamp(x, caveOrigPos.x - maxScrollDist, caveOrigPos.x + maxScrollDist);
    object().setPosition({clamped, caveStartPos.y, caveStartPos.z});
}

void CaveScroll::Release() {
    mouseDownRegistered = false;
    caveDragJustStopped = true;
}

// After the cave's own step of the frame, so a release that ends a scroll
// is still a scroll when the cave reads it.
void CaveScroll::lateUpdate() {
    if (!caveDragJustStopped) return;
    caveDragJustStopped = false;
    draggingCave = false;
}

// Closed in the middle of a drag (its close control): the next visit starts
// with no drag under way.
void CaveScroll::onDisable() {
    mouseDownRegistered = false;
    caveDragJustStopped = false;
    draggingCave = false;
}

void CaveScroll::validate(SceneCheck& check) const {
    if (object().name() != "CaveInside") check.problem("", "the cave's interior is named \"CaveInside\"");
    if (!object().getComponent<SpriteRenderer>()) check.problem("", "the interior needs its picture");
    if (!object().getComponent<Collider2D>()) check.problem("", "the interior needs a collider to be dragged");
}

namespace {
const ComponentRegistration<CaveScroll> registration{"CaveScroll", [](FieldList<CaveScroll>& f) {
    f.add("caveOrigPos", &CaveScroll::caveOrigPos)
        .add("maxScrollDist", &CaveScroll::maxScrollDist)
        .add("scrollMultiplier", &CaveScroll::scrollMultiplier)
        .add("mouseDownRegistered", &CaveScroll::mouseDownRegistered);
}};
} // namespace

} // namespace tavi
