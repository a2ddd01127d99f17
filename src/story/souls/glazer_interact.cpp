/*
 * Fades the kiln's glow in and out by the distance of the dragged item. The glow's own alpha
 * serves as its state: kShownAlpha means lit, 0 means dark.
 */
#include "story/souls/glazer_interact.hpp"

#include "interaction/inventory.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"

namespace tavi {
namespace {
constexpr float kShownAlpha = 0.8f;
constexpr float kFadeSeconds = 0.5f;
} // namespace

void GlazerInteract::onFirstFrame() {
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
}

void GlazerInteract::showHighlight() {
    // No new fade starts while one is running, so two cannot pull at the same alpha.
    if (!animationFinished || !inventoryInstance) return;
    const SceneObject* kiln = interactParent ? interactParent : &object();
    const float d = Distance(kiln->position().xy(), inventoryInstance->GetDraggedItemPosition().xy());
    if (d < kReach) {
        // An exact comparison, which relies on the fade ending on kShownAlpha itself; otherwise
        // the fade would start again and again.
        if (interactSprite->color.a == kShownAlpha) return;
        object().setTag("InteractiveObject");
        animationFinished = false;
        startSequence(FadeTo(kShownAlpha, kFadeSeconds));
    } else if (interactSprite->color.a != 0) {
        object().setTag("Untagged");
        animationFinished = false;
        startSequence(FadeTo(0, kFadeSeconds));
    }
}

namespace {
const ComponentRegistration<GlazerInteract, Interact> registration{"GlazerInteract", [](FieldList<GlazerInteract>&) {}};
} // namespace

} // namespace tavi
