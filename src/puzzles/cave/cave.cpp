/*
 * Runs the cave in two states, split by puzzleCompleted. In the dark, darkFrame follows the fire
 * dragged from the inventory and, when it is let go within reach, saves the solution and starts
 * RevealCave, which grows the light mask from that point. Once lit, litFrame passes presses and
 * drags to the interior's CaveScroll, and onRelease tells the end of a scroll from a tap on the
 * gem or the background. A solved cave is set up as lit on its first frame.
 */
#include "puzzles/cave/cave.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/inventory.hpp"
#include "interaction/pick_up_in_puzzle.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/cave/cave_scroll.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {
namespace {
// The light takes 2 s to fill the cave.
constexpr float kRevealRate = 0.5f;
constexpr const char* kInside = "CaveInside";

void enableCollider(const Ref<SceneObject>& o) {
    if (auto* collider = o ? o->getComponent<Collider2D>() : nullptr) collider->setEnabled(true);
}
CaveScroll* scrollOf(const Ref<SceneObject>& o) { return o ? o->getComponent<CaveScroll>() : nullptr; }
} // namespace

void Cave::onFirstFrame() {
    // The saved record decides, whatever value the scene file gave the field.
    puzzleCompleted = false;
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kFireUsedInCave)) {
        puzzleCompleted = true;
        enableCollider(fireGem);
        if (caveMask) caveMask->setLocalScale({kLitScale, kLitScale, 0});
        enableCollider(caveInside);
    }
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
    // Lets onOpen fit the interior from now on; an opening before this first frame has run is
    // ignored.
    hiddenOnce_ = true;
}

// The interior is fitted as the cave opens, not a frame later when it
// starts: its first frame would show it a little larger, rasterised anew
// (7 MB and SDL's copy of them) for that frame alone.
void Cave::onOpen() {
    if (!hiddenOnce_) return;
    if (CaveScroll* scroll = scrollOf(caveInside)) scroll->Fit();
}

bool Cave::itemDragged() const { return inventoryInstance && inventoryInstance->IsUserDraggingObject(); }

bool Cave::acceptsTaps() const { return !itemDragged(); }

// Reached only on a release that is not the opening one and while no item
// is dragged.
bool Cave::onRelease(const std::vector<SceneObject*>& hits) {
    // In the dark there is nothing to take or scroll, so any release that gets here closes the
    // cave.
    if (!puzzleCompleted) {
        HidePuzzle();
        return false;
    }
    CaveScroll* scroll = scrollOf(caveInside);
    bool close = false;
    for (SceneObject* o : hits) {
        const bool scrolling = CaveScroll::draggingCave;
        // A release that ends a scroll only tells the scroll so; the gem and the background are
        // passed over while draggingCave is set, and the cave stays open.
        if (o->name() == kInside && scrolling && scroll) {
            scroll->mouseDownRegistered = false;
            scroll->caveDragJustStopped = true;
        } else if (o->name().find("Gem") != std::string::npos && !scrolling) {
            if (auto* gem = o->getComponent<PickUpInPuzzle>()) gem->PickUpObject();
            // Returns at once, so taking the gem never closes the cave, even if the background
            // came earlier in the hits.
            return true;
        } else if (o->name().find("BG") != std::string::npos && !scrolling) {
            close = true;
        }
    }
    if (close) HidePuzzle();
    return false;
}

void Cave::onFrame() {
    if (puzzleCompleted)
        litFrame();
    else
        darkFrame();
}

void Cave::darkFrame() {
    // Uses what the previous frame found, because the inventory may no longer report a dragged
    // item in the frame of the release. firePos likewise keeps the last position seen within
    // reach.
    if (prepareForMouseUp && Input::getMouseButtonUp(0)) {
        prepareForMouseUp = false;
        if (inventoryInstance) inventoryInstance->RemoveItemFromInventory(kFire);
        enableCollider(caveInside);
        GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kFireUsedInCave);
        startSequence(RevealCave());
        // From the next frame on litFrame runs instead, so the fire is used up and the reveal
        // started only once.
        puzzleCompleted = true;
        if (CaveScroll* scroll = scrollOf(caveInside)) scroll->SetCaveOrigPos();
    }
    // Cleared on every dark frame and set again only while the fire is within reach, so dragging
    // it away again withdraws the offer.
    prepareForMouseUp = false;
    if (!inventoryInstance || !inventoryInstance->IsUserDraggingSprite(kFire)) return;
    const Vec3 fire = inventoryInstance->GetDraggedItemPosition();
    // Measured in x and y only; the depth of the dragged item plays no part.
    if ((fire.xy() - object().position().xy()).magnitude() <= kReach) {
        prepareForMouseUp = true;
        firePos = fire;
    }
}

void Cave::litFrame() {
    if (InteractionController::interactionJustStarted || itemDragged() || !Input::getMouseButton(0)) return;
    CaveScroll* scroll = scrollOf(caveInside);
    if (!scroll) return;
    for (const SceneObject* o : hitsUnderPointer()) {
        if (o->name() != kInside) continue;
        // Press comes before Drag in the frame the button goes down, so a drag begins with its
        // press registered. Later frames only drag, and only while the pointer is over the
        // interior.
        if (Input::getMouseButtonDown(0)) scroll->Press();
        scroll->Drag();
    }
}

Sequence Cave::RevealCave() {
    if (auto* light = caveMask ? caveMask->getComponent<AudioSource>() : nullptr) light->play();
    if (auto* own = object().getComponent<AudioSource>()) own->play();
    // Done before the mask is looked at, so the gem can be taken while the light is still growing,
    // and even if there is no mask.
    enableCollider(fireGem);
    if (!caveMask) co_return;
    // The light starts where the fire was let go, but keeps the mask's own depth.
    caveMask->setPosition({firePos.x, firePos.y, caveMask->position().z});
    const Vec3 lit{kLitScale, kLitScale, 0};
    for (float t = 0; t < 1; t += kRevealRate * Time::deltaTime()) {
        // Scales from the current size, not the first one, so each frame closes the fraction t of
        // the remaining gap: at t = 0.5, half of it. The exact size is set after the loop.
        caveMask->setLocalScale(Lerp(caveMask->localScale(), lit, t));
        co_await nextFrame();
    }
    caveMask->setLocalScale(lit);
}

void Cave::onValidate(SceneCheck& check) const {
    if (!caveMask || !caveMask->getComponent<SpriteMask>()) check.problem("caveMask", "must name the light's sprite mask");
    if (!fireGem || !fireGem->getComponent<PickUpInPuzzle>() || !fireGem->getComponent<Collider2D>() ||
        fireGem->name().find("Gem") == std::string::npos)
        check.problem("fireGem", "must name the gem (\"Gem\" in its name), with a collider and a PickUpInPuzzle");
    // The exact name matters, as onRelease and litFrame find the interior among the hits by it.
    if (!caveInside || caveInside->name() != kInside || !caveInside->getComponent<CaveScroll>())
        check.problem("caveInside", "must name the interior \"CaveInside\", with a CaveScroll");
}

namespace {
const ComponentRegistration<Cave, PuzzleBG> registration{"Cave", [](FieldList<Cave>& f) {
    f.add("caveMask", &Cave::caveMask)
        .add("fireGem", &Cave::fireGem)
        .add("caveInside", &Cave::caveInside)
        .add("prepareForMouseUp", &Cave::prepareForMouseUp)
        .add("puzzleCompleted", &Cave::puzzleCompleted);
}};
} // namespace

} // namespace tavi
