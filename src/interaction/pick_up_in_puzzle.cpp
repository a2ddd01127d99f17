/*
 * Hands an overlay's item over to the inventory and settles what follows from taking it. The
 * inventory is looked up once, by scene object name, on the first frame; without one a pick-up
 * does nothing. A pick-up then runs through the room check, the placing, the removal of the world
 * tappable, the saved key and the gem count, and destroys its own object last.
 */
#include "interaction/pick_up_in_puzzle.hpp"

#include "interaction/inventory.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "story/letters.hpp"

#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"

#include <algorithm>
#include <array>

namespace tavi {
namespace {
// The completion keys of the gems found inside overlays.
constexpr std::array<std::string_view, 4> kGemKeys{
    ProgressKeys::kAirGemFound, ProgressKeys::kFireGemFound, ProgressKeys::kWaterGemFound,
    ProgressKeys::kSpaceGemFound};
} // namespace

void PickUpInPuzzle::start() {
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
    if (!inventoryInstance)
        Log::error("PickUpInPuzzle on '" + object().path() +
                   "': no Inventory on a scene object \"Inventory\"");
}

void PickUpInPuzzle::PickUpObject() {
    if (!inventoryInstance) return;
    // A full bar leaves the item in the overlay, to be taken once a slot is free.
    if (!inventoryInstance->HasRoomFor(itemNum)) {
        Log::warning("INVENTORY FULL: '" + object().path() + "' stays where it is");
        return;
    }
    // Asked before the item is placed, because afterwards the answer could no longer tell a first
    // find from a repeat.
    const bool had = inventoryInstance->ItemIsInInventory(itemNum);
    inventoryInstance->PlaceItemToInventory(itemNum, false);
    if (puzzleInteract) puzzleInteract->destroy();
    GameProgressRecord::SetPuzzleAsCompleted(puzzleName);
    if (!had && std::find(kGemKeys.begin(), kGemKeys.end(), puzzleName.name) != kGemKeys.end()) CountFoundGem();
    object().destroy();
}

void PickUpInPuzzle::CountFoundGem() {
    // Nothing here checks for repeats, so the caller must call once per gem. With 3 stored, found
    // is 4 and "Improvement" is revealed; the next call gives 5 and "Final". Any other count
    // reveals nothing.
    const int found = GameProgressRecord::GetInt(ProgressKeys::kNumOfFoundGems) + 1;
    GameProgressRecord::SetInt(ProgressKeys::kNumOfFoundGems, found);
    if (found == 4) Letters::RevealNextLetter("Improvement");
    if (found == 5) Letters::RevealNextLetter("Final");
}

namespace {
const ComponentRegistration<PickUpInPuzzle> registration{
    "PickUpInPuzzle", [](FieldList<PickUpInPuzzle>& f) {
        f.add("puzzleInteract", &PickUpInPuzzle::puzzleInteract)
            .add("puzzleName", &PickUpInPuzzle::puzzleName)
            .add("itemNum", &PickUpInPuzzle::itemNum);
    }};
} // namespace

} // namespace tavi
