/*
 * Takes the three souls dragged from the bar into their slots and, when all are in, raises the top
 * and reveals the fire. One table, kSlots, ties each soul to its item name, progress key, flags
 * and objects, so start, update and validate share the same loops. start restores saved souls
 * without animation; update handles new ones and starts RaiseTop once.
 */
#include "story/souls/monument.hpp"

#include "interaction/inventory.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {

// The pointers to members stand in the order ready flag, inserted flag, slot, inserted picture.
// The two flags share a type, as do the two objects, so swapping a pair would still compile.
const Monument::Slot Monument::kSlots[3] = {
    {"SoulFox", ProgressKeys::kFoxSoulInserted, &Monument::prepareForMouseUpFox, &Monument::foxSoulInserted,
     &Monument::insertFoxSoul, &Monument::insertedFoxSoul},
    {"SoulOwl", ProgressKeys::kOwlSoulInserted, &Monument::prepareForMouseUpOwl, &Monument::owlSoulInserted,
     &Monument::insertOwlSoul, &Monument::insertedOwlSoul},
    {"AstronomerSoul", ProgressKeys::kAstronomerSoulInserted, &Monument::prepareForMouseUpAstronomer,
     &Monument::astronomerSoulInserted, &Monument::insertAstronomerSoul, &Monument::insertedAstronomerSoul},
};

void Monument::start() {
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
    if (!inventoryInstance) Log::error("Monument on '" + object().path() + "': no Inventory on a scene object \"Inventory\"");
    // Hides the fire first; the test for three souls below may show it again. With all souls saved
    // but the fire not picked up, it ends up visible.
    if (!GameProgressRecord::PuzzleCompleted(ProgressKeys::kFirePickedUp))
        if (SceneObject* fire = fireInteract.get()) fire->setActive(false);
    for (const Slot& s : kSlots) {
        if (!GameProgressRecord::PuzzleCompleted(s.key)) continue;
        if (SceneObject* shown = (this->*s.shown).get()) shown->setActive(true);
        this->*s.inserted = true;
    }
    if (foxSoulInserted && owlSoulInserted && astronomerSoulInserted) {
        if (SceneObject* fire = fireInteract.get()) fire->setActive(true);
        // Marks the work as done so that update does not play the rise again; the top is placed
        // directly at its raised position.
        puzzleCompleted = true;
        if (SceneObject* top = monumentTop.get()) top->setLocalPosition(kRaisedTop);
    }
}

// Reads inventoryInstance unchecked, so callers must make sure it is set, as update does.
bool Monument::readyFor(const Slot& s) const {
    const SceneObject* slot = (this->*s.slot).get();
    return slot && inventoryInstance->IsUserDraggingSprite(s.item) &&
           Distance(slot->position().xy(), inventoryInstance->GetDraggedItemPosition().xy()) < kSlotReach;
}

void Monument::update() {
    if (puzzleCompleted || !inventoryInstance) return;
    // Sees the third soul one frame after its insertion, since the flags are set further down.
    // puzzleCompleted is set before the sequence starts, so it starts once.
    if (foxSoulInserted && owlSoulInserted && astronomerSoulInserted) {
        puzzleCompleted = true;
        startSequence(RaiseTop());
        return;
    }
    // Uses the ready flags of the previous frame, because the drag may already have ended in the
    // frame of the release.
    if (Input::getMouseButtonUp(0)) {
        for (const Slot& s : kSlots) {
            if (!(this->*s.ready)) continue;
            this->*s.ready = false;
            inventoryInstance->RemoveItemFromInventory(s.item);
            GameProgressRecord::SetPuzzleAsCompleted(s.key);
            this->*s.inserted = true;
            if (SceneObject* shown = (this->*s.shown).get()) shown->setActive(true);
            // One release inserts one soul at most.
            break;
        }
    }
    // Worked out afresh each frame, so dragging a soul away from its slot withdraws it.
    for (const Slot& s : kSlots) this->*s.ready = readyFor(s);
}

Sequence Monument::RaiseTop() {
    SceneObject* top = monumentTop.get();
    if (top) {
        if (auto* sound = top->getComponent<AudioSource>()) sound->play();
        for (float t = 0; t < 1; t += kRiseRate * Time::deltaTime()) {
            // Blends from the current position, not from the start, so t is the share of the
            // remaining way: at t = 0.5 the top covers half of what is left. The rise therefore
            // speeds up early and settles softly.
            top->setLocalPosition(Lerp(top->localPosition(), kRaisedTop, t));
            co_await nextFrame();
        }
        // The loop ends without a step at t = 1, so this puts the top exactly in place.
        top->setLocalPosition(kRaisedTop);
    }
    // Outside the test for the top, so a monument without one still reveals its fire.
    if (SceneObject* fire = fireInteract.get()) fire->setActive(true);
}

void Monument::validate(SceneCheck& check) const {
    for (const Slot& s : kSlots) {
        if (!(this->*s.slot)) check.problem("", std::string("names no slot for ") + s.item);
        if (!(this->*s.shown)) check.problem("", std::string("names no inserted picture for ") + s.item);
    }
    if (!monumentTop) check.problem("monumentTop", "names no top to raise");
    if (!fireInteract) check.problem("fireInteract", "names no fire to reveal");
}

namespace {
const ComponentRegistration<Monument> registration{"Monument", [](FieldList<Monument>& f) {
    f.add("insertFoxSoul", &Monument::insertFoxSoul)
        .add("insertedFoxSoul", &Monument::insertedFoxSoul)
        .add("insertOwlSoul", &Monument::insertOwlSoul)
        .add("insertedOwlSoul", &Monument::insertedOwlSoul)
        .add("insertAstronomerSoul", &Monument::insertAstronomerSoul)
        .add("insertedAstronomerSoul", &Monument::insertedAstronomerSoul)
        .add("monumentTop", &Monument::monumentTop)
        .add("fireInteract", &Monument::fireInteract)
        .add("foxSoulInserted", &Monument::foxSoulInserted)
        .add("owlSoulInserted", &Monument::owlSoulInserted)
        .add("astronomerSoulInserted", &Monument::astronomerSoulInserted)
        .add("puzzleCompleted", &Monument::puzzleCompleted);
}};
} // namespace

} // namespace tavi
