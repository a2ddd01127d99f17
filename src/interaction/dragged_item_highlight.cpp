/*
 * Starts a highlight's fade in or out by the dragged item's distance; it suits repeated calls, as
 * each starts at most one fade.
 */
#include "interaction/dragged_item_highlight.hpp"

#include "interaction/interact.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_object.hpp"

namespace tavi {
namespace {
constexpr float kShownAlpha = 0.8f;
constexpr float kFadeSeconds = 0.2f;
} // namespace

void FollowDraggedItem(Interact& tappable, Vec3 draggedItem, Vec3 to, float reach) {
    if (!tappable.animationFinished || !tappable.interactSprite) return;
    const bool near = Distance(draggedItem.xy(), to.xy()) < reach;
    if (!near && tappable.interactSprite->color.a == 0) return;
    tappable.object().setTag(near ? "InteractiveObject" : "Untagged");
    // Cleared before the fade starts, so that calls made during it return early; FadeTo sets it
    // again.
    tappable.animationFinished = false;
    tappable.startSequence(tappable.FadeTo(near ? kShownAlpha : 0, kFadeSeconds));
}

} // namespace tavi
