/*
 * Lets a hole take a dragged gem, show it, save it and give it back. The first frame restores a
 * saved gem and adds the hole to the shared list that takesGemAt searches. While the hole is
 * empty, onFrame notes whether a release would drop a gem here and acts on that note when the
 * button comes up; while it is filled, onTap returns the gem. Picture, inventory, saved key and
 * gemInserted change together, and the hooks run last so that subclasses see the finished state.
 */
#include "puzzles/gems/gem_hole.hpp"

#include "interaction/dragged_item_highlight.hpp"
#include "interaction/interaction_controller.hpp"
#include "interaction/inventory.hpp"
#include "progress/game_progress_record.hpp"

#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_check.hpp"

namespace tavi {
namespace {
constexpr float kTappableAlpha = 0.5f;
constexpr const char* kGem = "Gem";
} // namespace

void GemHole::onFirstFrame() {
    gems.clear();
    for (const SpriteRef& s : gemSprites)
        if (s) gems[s->name] = s;
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
    parentRenderer = object().parent() ? object().parent()->getComponent<SpriteRenderer>() : nullptr;
    auto& all = holes.get();
    // The list belongs to the class, not to one hole, so entries whose hole is gone are dropped
    // before this one joins.
    std::erase_if(all, [](const Ref<GemHole>& h) { return !h; });
    all.emplace_back(this);
    // A missing key means an empty hole, which is why taking a gem out deletes the key.
    if (!GameProgressRecord::HasKey(holeKey())) return;
    const std::string stored = GameProgressRecord::GetText(holeKey());
    // A damaged save that names no gem would swallow nothing and show nothing.
    if (!gems.contains(stored)) {
        Log::warning("'" + object().path() + "': " + holeKey() + " names no gem (\"" + stored + "\"); the hole stays empty");
        GameProgressRecord::DeleteKey(holeKey());
        return;
    }
    insertedGemName = stored;
    show(stored);
    gemInserted = true;
    onGemIn(true);
}

void GemHole::onFrame() {
    if (gemInserted || !inventoryInstance) return;
    // Uses the decision of an earlier frame, with the name stored then, so it does not need the
    // inventory to still report a drag on the frame of the release.
    if (prepareForMouseUp && Input::getMouseButtonUp(0)) {
        prepareForMouseUp = false;
        show(draggedSpriteName);
        inventoryInstance->RemoveItemFromInventory(draggedSpriteName);
        GameProgressRecord::SetText(holeKey(), draggedSpriteName);
        insertedGemName = draggedSpriteName;
        gemInserted = true;
        onGemIn(false);
        return;
    }
    const std::optional<std::string> dragged = inventoryInstance->GetDraggedItemName();
    // A gem the hole has no picture for is not taken: it flies back to its slot.
    prepareForMouseUp = dragged && dragged->find(kGem) != std::string::npos && gems.contains(*dragged) &&
                        takesGemAt(inventoryInstance->GetDraggedItemPosition());
    if (prepareForMouseUp) draggedSpriteName = *dragged;
}

void GemHole::showHighlight() {
    // A filled hole has nothing to receive, so its highlight follows Tavi's distance and not the
    // dragged item.
    if (gemInserted) {
        fadeWithDistance();
        return;
    }
    if (!inventoryInstance || !interactParent) return;
    const Vec3 dragged = inventoryInstance->GetDraggedItemPosition();
    // Only the hole that would take the gem lights up.
    FollowDraggedItem(*this, takesGemAt(dragged) ? dragged : Inventory::kNothingDragged, interactParent->position(), kReach);
}

bool GemHole::takesGemAt(Vec3 at) const {
    // With a gem 5 units from this hole and 3 from another empty one, this hole refuses because 3
    // is less than 5. If the other is filled, it is skipped and this hole takes the gem.
    const float own = Distance(at.xy(), object().position().xy());
    if (own >= kReach) return false;
    for (const Ref<GemHole>& other : holes.get()) {
        if (!other || other.get() == this || other->gemInserted || !other->isActiveAndEnabled()) continue;
        if (Distance(at.xy(), other->object().position().xy()) < own) return false;
    }
    return true;
}

void GemHole::onTap() {
    InteractionController::SetTaviInteractingTemporarily();
    // The tap counts only while the highlight is more than half visible, which ties taking the gem
    // to Tavi being near.
    if (interactSprite->color.a <= kTappableAlpha || !gemInserted || !inventoryInstance) return;
    // A full bar leaves the gem in its hole, to be taken once a slot is free.
    if (inventoryInstance->GetFirstEmptySlot() < 0 && !inventoryInstance->ItemIsInInventory(insertedGemName)) {
        Log::warning("INVENTORY FULL: the gem stays in '" + object().path() + "'");
        return;
    }
    // insertedGemName is still needed here; it is not cleared afterwards, so gemInserted, not the
    // name, tells whether the hole is filled.
    inventoryInstance->PlaceItemToInventory(insertedGemName, true);
    if (parentRenderer) parentRenderer->sprite = nullptr;
    gemInserted = false;
    GameProgressRecord::DeleteKey(holeKey());
    onGemOut();
}

// An unknown name leaves the current picture as it is; both callers have made sure that the name
// is in gems.
void GemHole::show(const std::string& gemName) {
    const auto it = gems.find(gemName);
    if (parentRenderer && it != gems.end()) parentRenderer->sprite = it->second;
}

void GemHole::onValidate(SceneCheck& check) const {
    const SceneObject* hole = object().parent();
    if (!hole || !hole->getComponent<SpriteRenderer>())
        check.problem("", "a hole's tappable is the child of a hole with its own sprite, which shows the gem");
    else if (hole->childCount() == 0 || &hole->child(0) != &object())
        check.problem("", "a hole's tappable is its hole's child 0");
    // The name must contain "Gem" because onFrame ignores a dragged item without it, even if the
    // hole has a picture for it.
    for (std::size_t i = 0; i < gemSprites.size(); ++i)
        if (!gemSprites[i] || gemSprites[i]->name.find(kGem) == std::string::npos)
            check.problem("gemSprites[" + std::to_string(i) + "]", "must name a gem's picture, named as its item (with \"Gem\")");
    if (gemSprites.empty()) check.problem("gemSprites", "names no gem pictures");
}

} // namespace tavi
