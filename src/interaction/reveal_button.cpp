/*
 * Works out the button's scale and position afresh in each late update from the main camera's
 * present size and position. The values stored on the first frame are the baseline for the zoom.
 */
#include "interaction/reveal_button.hpp"

#include "interaction/interaction_controller.hpp"

#include "platform/camera.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

void RevealButton::start() {
    sprite_ = object().getComponent<SpriteRenderer>();
    collider_ = object().getComponent<Collider2D>();
    startScale_ = object().localScale();
    if (const Camera* camera = Camera::main()) startCameraSize_ = camera->orthographicSize;
}

void RevealButton::lateUpdate() {
    const bool shown = !InteractionController::TaviInteracting;
    // Only the sprite and the collider are switched. The object itself stays active, so this
    // method goes on running and can bring them back.
    if (sprite_) sprite_->setEnabled(shown);
    if (collider_) collider_->setEnabled(shown);
    const Camera* camera = Camera::main();
    if (!camera) return;
    const float halfH = camera->orthographicSize;
    const float halfW = halfH * Camera::aspect();
    // A camera that started at size 5 and is now at 10 gives zoom 2: scale and margin double, and
    // the button fills the same share of the view. Without a starting size the zoom stays 1.
    const float zoom = startCameraSize_ > 0 ? halfH / startCameraSize_ : 1;
    object().setLocalScale(startScale_ * zoom);
    const Vec3 at = camera->object().position();
    object().setPosition({at.x + halfW - margin * zoom, at.y + halfH - margin * zoom, object().position().z});
}

void RevealButton::onPointerUp() {
    held = false;
    InteractionController::SetTaviInteractingTemporarily();
}

namespace {
const ComponentRegistration<RevealButton> registration{
    "RevealButton", [](FieldList<RevealButton>& f) { f.add("margin", &RevealButton::margin); }};
} // namespace

} // namespace tavi
