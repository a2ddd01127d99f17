/*
 * Leads the fox from its first talk through the gift of the glazed spider to its release. Spider
 * and hammer are saved under separate keys, and onFirstFrame rebuilds the flags from them. Each
 * frame handles the press, then the dragged spider, then tests whether the release can begin.
 * Talks run through the class-wide state of CanvasController, which this code resets on the first
 * frame.
 */
#include "story/souls/fox_interact.hpp"

#include "interaction/inventory.hpp"
#include "interaction/pointer_hits.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "story/canvas_controller.hpp"
#include "story/language.hpp"
#include "story/letters.hpp"

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>

namespace tavi {
namespace {

constexpr const char* kSpiderGlazed = "SpiderGlazed";

// Accepts null, so beginRelease can pass the fox even when there is no parent object.
void switchBox(SceneObject* o) {
    if (!o) return;
    if (auto* box = o->getComponent<BoxCollider2D>()) box->setEnabled(false);
}

} // namespace

void FoxInteract::onFirstFrame() {
    // Class-wide, so an earlier talk may have left it true. With spider and hammer restored below,
    // the release would then start at once, without a talk.
    CanvasController::slidesCompleted = false;
    CanvasController::revealSlideNum = 0;
    CanvasController::safe = safe;
    CanvasController::doNotShowSafe = true;
    const auto& texts = Language::GetFoxTexts();
    foxSlides1 = Lines(texts, 0, 4);
    foxSlides2 = Lines(texts, 4, 1);
    fox = object().parent();
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;

    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kFoxPuzzle)) {
        showFootprints();
        ShowReleased(foxSoul.get(), foxSkull.get());
        (fox ? *fox : object()).destroy();
        return;
    }
    // The hammer implies the spider, so both flags are set from this one key, and the safe stays
    // hidden because it has nothing left to offer. With only the spider saved, the branch below
    // lets the safe be shown.
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kHammerFound)) {
        spiderGivenToFox = true;
        hammerFound = true;
        showFootprints();
    } else if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kSpiderGivenToFox)) {
        CanvasController::doNotShowSafe = false;
        spiderGivenToFox = true;
        showFootprints();
    }
    // Runs on each visit while the raw spider is in the bar; a letter already revealed is left
    // unchanged.
    if (inventoryInstance && inventoryInstance->ItemIsInInventory("Spider")) Letters::RevealNextLetter("Grandpa");
}

void FoxInteract::onFrame() {
    if (finalSequenceTriggered) return;
    // The fox answers the press, not the release.
    if (Input::getMouseButtonDown(0) && tapAccepted()) {
        const auto hits = PointerHits::underPointer();
        if (std::find(hits.begin(), hits.end(), &object()) != hits.end()) tapped();
    }
    if (inventoryInstance) {
        // The release is tested before the reach is refreshed, so it acts on the previous frame's
        // answer; the drag may already be over in this frame. A spider held 4.9 units away and
        // then let go is given, one at exactly 5 is not. Moving out of reach clears the flag
        // again.
        if (prepareForMouseUp && Input::getMouseButtonUp(0))
            giveSpider();
        else if (inventoryInstance->IsUserDraggingSprite(kSpiderGlazed))
            prepareForMouseUp = Distance(object().position().xy(), inventoryInstance->GetDraggedItemPosition().xy()) < kGiveReach;
        else
            prepareForMouseUp = false;
    }
    // Tests state, not an event: the release begins on the first frame in which all three hold,
    // whichever came last.
    if (spiderGivenToFox && CanvasController::slidesCompleted && hammerFound) beginRelease();
}

void FoxInteract::tapped() {
    if (spiderGivenToFox) {
        CanvasController::startSlides(foxSlides2);
        return;
    }
    Letters::RevealNextLetter("Grandpa");
    CanvasController::startSlides(foxSlides1);
}

// Needs inventoryInstance, which onFrame has checked. The safe is unlocked for display before the
// second talk starts, since that talk shows it.
void FoxInteract::giveSpider() {
    prepareForMouseUp = false;
    inventoryInstance->RemoveItemFromInventory(kSpiderGlazed);
    spiderGivenToFox = true;
    showFootprints();
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kSpiderGivenToFox);
    CanvasController::doNotShowSafe = false;
    CanvasController::startSlides(foxSlides2);
}

void FoxInteract::setHammerFound() {
    hammerFound = true;
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kHammerFound);
}

// Saves the hammer on both paths, so a scene without the fox still counts and onFirstFrame picks
// it up later.
void FoxInteract::HammerTaken(Scene& scene) {
    SceneObject* o = scene.find("FoxInteract");
    if (auto* fox = o ? o->getComponent<FoxInteract>() : nullptr)
        fox->setHammerFound();
    else
        GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kHammerFound);
}

void FoxInteract::beginRelease() {
    // Stops onFrame from its next call on, so no tap, gift or second release can follow.
    finalSequenceTriggered = true;
    retireHighlight();
    if (fox) {
        if (auto* anim = fox->getComponent<Animator>()) anim->setBool("FoxPuzzleCompleted", true);
    }
    // Saved before the fade and the soul's appearance, so leaving midway restores the released
    // state on the next visit.
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kFoxPuzzle);
    if (fox) {
        if (auto* voice = fox->getComponent<AudioSource>()) voice->play();
    }
    switchBox(&object());
    switchBox(fox);
    showFootprints();
    if (SceneObject* shadow = foxShadow.get()) shadow->destroy();
    // Needs no check for the "Grandpa" letter, because RevealNextLetter supplies a missing one
    // before a death letter.
    Letters::RevealNextLetter("GrandpaDead");
    StartRelease(foxSoul, foxSkull, TapObjectEnd::Destroy);
}

void FoxInteract::showFootprints() {
    if (SceneObject* prints = footPrintContainer.get()) prints->setActive(true);
}

// The footprints and the shadow are left out because their uses accept a missing object.
void FoxInteract::onValidate(SceneCheck& check) const {
    if (!safe) check.problem("safe", "names no picture for the text canvas (the safe)");
    if (!foxSoul) check.problem("foxSoul", "names no soul");
    if (!foxSkull) check.problem("foxSkull", "names no skull");
    if (!object().parent()) check.problem("", "sits on a child of the fox");
}

namespace {
const ComponentRegistration<FoxInteract, Interact> registration{"FoxInteract", [](FieldList<FoxInteract>& f) {
    f.add("footPrintContainer", &FoxInteract::footPrintContainer)
        .add("foxShadow", &FoxInteract::foxShadow)
        .add("safe", &FoxInteract::safe)
        .add("foxSkull", &FoxInteract::foxSkull)
        .add("foxSoul", &FoxInteract::foxSoul)
        .add("spiderGivenToFox", &FoxInteract::spiderGivenToFox)
        .add("hammerFound", &FoxInteract::hammerFound)
        .add("prepareForMouseUp", &FoxInteract::prepareForMouseUp)
        .add("finalSequenceTriggered", &FoxInteract::finalSequenceTriggered);
}};
} // namespace

} // namespace tavi
