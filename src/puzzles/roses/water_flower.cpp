/*
 * Grows a rose from a pile when the full bucket is let go over it. start() restores the pile from
 * the progress record as untouched, grown or picked; update() watches the drag and calls Water()
 * at the release. Water() and start() each move the tappable up, while RemoveRose() ends the
 * pile's part, called from here for a rose picked earlier or from FlowerInteract for one picked
 * now.
 */
#include "puzzles/roses/water_flower.hpp"

#include "interaction/inventory.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

namespace tavi {
namespace {
constexpr int kBucketEmpty = 5;
constexpr int kWateringsForAllPiles = 3;
constexpr float kReach = 5;
// From the pile to the grown rose's bloom.
constexpr float kBloomHeight = 4.3f;
constexpr const char* kTappableName = "FlowerInteract";
} // namespace

void WaterFlower::start() {
    flowerInteract = object().findChild(kTappableName);
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
    roseRenderer = object().getComponent<SpriteRenderer>();
    // The rose was grown on an earlier visit, so its final picture is set directly. The animation
    // is stopped because it would write to the same sprite.
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::pileWatered(pileNum))) {
        if (roseRenderer) roseRenderer->sprite = roseSprite;
        stopAnimation();
        liftTappable();
    }
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::pickedUp(object().name()))) {
        roseWatered = true;
        RemoveRose();
    }
    numberOfWateredFlowers = GameProgressRecord::GetInt(ProgressKeys::kNumberOfWateredFlowers);
}

void WaterFlower::update() {
    // A sprite on the renderer means a rose is already showing, and roseWatered covers the time
    // before the animation has set one. Together they keep a pile from being watered twice.
    if (destroyed() || !inventoryInstance || !roseRenderer || roseRenderer->sprite || roseWatered) return;
    // Armed by an earlier frame that saw the full bucket within reach; the position is not
    // measured again at the release.
    if (prepareForMouseUp && Input::getMouseButtonUp(0)) {
        Water();
        return;
    }
    prepareForMouseUp = inventoryInstance->IsUserDraggingSprite("BucketFull") &&
                        Distance(inventoryInstance->GetDraggedItemPosition().xy(), object().position().xy()) < kReach;
}

void WaterFlower::Water() {
    numberOfWateredFlowers = numberOfWateredFlowers + 1;
    GameProgressRecord::SetInt(ProgressKeys::kNumberOfWateredFlowers, numberOfWateredFlowers);
    // The count covers all piles and is kept in the progress record. Waterings 1 and 2 skip this
    // block; the one that brings it to 3 removes the bucket under both its names.
    if (numberOfWateredFlowers >= kWateringsForAllPiles) {
        inventoryInstance->RemoveItemFromInventory("BucketEmpty");
        inventoryInstance->RemoveItemFromInventory("BucketFull");
    }
    roseWatered = true;
    prepareForMouseUp = false;
    inventoryInstance->ReplaceItemInInventory("BucketFull", kBucketEmpty);
    if (auto* anim = object().getComponent<Animator>()) anim->setBool("roseWatered", true);
    if (auto* sound = object().getComponent<AudioSource>()) sound->play();
    // Saved by pileNum, while picking is saved by the object's name, so each pile needs a number
    // and a name of its own.
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::pileWatered(pileNum));
    liftTappable();
}

// The animation has to stop before its sprite's renderer is destroyed. The pile's object itself
// stays in the scene.
void WaterFlower::RemoveRose() {
    stopAnimation();
    if (roseRenderer) roseRenderer->destroy();
    destroy();
}

// Off at once: a removal waits for the end of the frame, and until then the
// animation would still write to the sprite being removed.
void WaterFlower::stopAnimation() {
    if (auto* anim = object().getComponent<Animator>()) {
        anim->setEnabled(false);
        anim->destroy();
    }
}

void WaterFlower::liftTappable() {
    // Adds to the current position, so it may run only once per visit: a tappable at height 1 goes
    // to 5.3, and a second call would lift it to 9.6.
    if (flowerInteract) flowerInteract->setPosition(flowerInteract->position() + Vec3{0, kBloomHeight, 0});
}

void WaterFlower::validate(SceneCheck& check) const {
    if (!object().getComponent<SpriteRenderer>()) check.problem("", "a pile needs its own sprite, empty until the rose grows");
    if (!object().findChild(kTappableName)) check.problem("", "a pile needs its rose's tappable, a child named \"FlowerInteract\"");
    if (!roseSprite) check.problem("roseSprite", "names no sprite for the grown rose");
}

namespace {
const ComponentRegistration<WaterFlower> registration{"WaterFlower", [](FieldList<WaterFlower>& f) {
    f.add("roseSprite", &WaterFlower::roseSprite).add("pileNum", &WaterFlower::pileNum);
}};
} // namespace

} // namespace tavi
