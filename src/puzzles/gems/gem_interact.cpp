/*
 * Runs the earth rock through three states: whole, broken with the gem, and empty. The first frame
 * restores the state from two saved keys. While the rock is whole, onFrame watches for the hammer
 * and breaks the rock on release; after that, onTap hands over the gem and empties the rock. The
 * animator draws the rock until the gem is taken or a saved state is restored, so it has to go
 * before a sprite set here can stay visible.
 */
#include "puzzles/gems/gem_interact.hpp"

#include "interaction/dragged_item_highlight.hpp"
#include "interaction/interaction_controller.hpp"
#include "interaction/inventory.hpp"
#include "interaction/pick_up_in_puzzle.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"

namespace tavi {
namespace {
constexpr float kTappableAlpha = 0.5f;
constexpr const char* kHammer = "Hammer";
constexpr const char* kEarthGem = "EarthGem";

// Accepts a null rock or one without an animator, so callers need not know whether it was removed
// before.
void removeAnimator(SceneObject* rock) {
    // Disabled at once: it would still write the whole rock this frame.
    if (auto* animator = rock ? rock->getComponent<Animator>() : nullptr) {
        animator->setEnabled(false);
        animator->destroy();
    }
}
} // namespace

void GemInteract::onFirstFrame() {
    rockBroken = false;
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
    parentRenderer = interactParent ? interactParent->getComponent<SpriteRenderer>() : nullptr;
    // The animator shows the whole rock until it is broken.
    if (parentRenderer) parentRenderer->sprite = brokenRockSprite;
    // The two sources are told apart only by their order on the object: the gem's sound first, the
    // breaking second. A missing one stays null and is skipped when played.
    const auto sounds = object().getComponents<AudioSource>();
    gemSound = sounds.size() > 0 ? sounds[0] : nullptr;
    breakingSound = sounds.size() > 1 ? sounds[1] : nullptr;
    // A rock broken in an earlier session skips the breaking animation and shows the broken
    // picture directly.
    if (GameProgressRecord::GetInt(ProgressKeys::kEarthRockBroken) == 1) {
        removeAnimator(interactParent);
        if (parentRenderer) parentRenderer->sprite = brokenRockSprite;
        rockBroken = true;
    }
    // Checked after the broken key because both are normally set by now: the empty picture must
    // replace the broken one. The tappable then goes, while the rock, its parent, stays.
    if (GameProgressRecord::GetInt(ProgressKeys::kEarthGemPickedUp) == 1) {
        removeAnimator(interactParent);
        showEmptyRock();
        object().destroy();
    }
}

void GemInteract::onFrame() {
    // Once the rock is broken the hammer has no more effect, so the sounds and the trigger cannot
    // run twice.
    if (rockBroken || !inventoryInstance) return;
    // The hammer was noted on an earlier frame, so the release itself does not depend on the
    // inventory still reporting a drag.
    if (prepareForMouseUp && Input::getMouseButtonUp(0)) {
        prepareForMouseUp = false;
        if (parentRenderer) parentRenderer->sprite = brokenRockSprite;
        if (auto* animator = interactParent ? interactParent->getComponent<Animator>() : nullptr)
            animator->setTrigger("rockBroken");
        if (gemSound) gemSound->play();
        if (breakingSound) breakingSound->play();
        // Saved at the moment of breaking, so leaving before the gem is taken brings back the
        // broken rock and not the whole one.
        GameProgressRecord::SetInt(ProgressKeys::kEarthRockBroken, 1);
        rockBroken = true;
        return;
    }
    if (inventoryInstance->IsUserDraggingSprite(kHammer) &&
        Distance(inventoryInstance->GetDraggedItemPosition().xy(), object().position().xy()) < kHammerReach)
        prepareForMouseUp = true;
}

void GemInteract::showHighlight() {
    if (rockBroken) {
        fadeWithDistance();
        return;
    }
    // Unlike the breaking test, this does not ask which item is dragged, and it uses
    // displayDistance instead of the hammer's reach.
    if (inventoryInstance && interactParent)
        FollowDraggedItem(*this, inventoryInstance->GetDraggedItemPosition(), interactParent->position(),
                          static_cast<float>(displayDistance));
}

// Tavi is marked as interacting even when the tap leads to nothing, because this comes before the
// tests.
void GemInteract::onTap() {
    InteractionController::SetTaviInteractingTemporarily();
    if (interactSprite->color.a <= kTappableAlpha || !rockBroken || !inventoryInstance) return;
    // Swapping the gem into the hammer's slot works even with a full bar, as no free slot is
    // needed.
    if (inventoryInstance->ItemIsInInventory(kHammer)) {
        inventoryInstance->ReplaceItemInInventory(kHammer, kEarthGem);
    } else if (inventoryInstance->GetFirstEmptySlot() >= 0) {
        // The hammer is no longer held (a damaged save): the gem takes a free slot.
        inventoryInstance->PlaceItemToInventory(kEarthGem, true);
    } else {
        Log::warning("INVENTORY FULL: the earth gem stays in '" + object().path() + "'");
        return;
    }
    // Everything from here on needs the gem to be in the inventory. The full-bar branch returns
    // earlier, so the rock keeps its gem and nothing is saved.
    object().setActive(false);
    // Without this the animator would go on drawing the broken rock over the empty picture.
    removeAnimator(interactParent);
    showEmptyRock();
    GameProgressRecord::SetInt(ProgressKeys::kEarthGemPickedUp, 1);
    PickUpInPuzzle::CountFoundGem();
}

void GemInteract::showEmptyRock() {
    if (parentRenderer) parentRenderer->sprite = emptyRockSprite;
}

void GemInteract::onValidate(SceneCheck& check) const {
    const SceneObject* rock = object().parent();
    if (!rock || !rock->getComponent<SpriteRenderer>())
        check.problem("", "the rock's tappable is the child of the rock, with its sprite");
    if (!emptyRockSprite) check.problem("emptyRockSprite", "names no sprite");
    if (!brokenRockSprite) check.problem("brokenRockSprite", "names no sprite");
    // With fewer than two sources the game still runs, but one or both sounds are missing.
    if (object().getComponents<AudioSource>().size() < 2)
        check.problem("", "the rock's tappable needs two audio sources: the gem's sound, then the breaking");
}

namespace {
const ComponentRegistration<GemInteract, Interact> registration{"GemInteract", [](FieldList<GemInteract>& f) {
    f.add("emptyRockSprite", &GemInteract::emptyRockSprite).add("brokenRockSprite", &GemInteract::brokenRockSprite);
}};
} // namespace

} // namespace tavi
