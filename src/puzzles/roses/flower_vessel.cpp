/*
 * Lets roses be put into vases, judges whether each vase holds the right one, and plays the ending
 * when they all do. Every vase enters its verdict in the shared map correctRoses under its own
 * key, and the same key stores the rose's item name in the progress record. start() rebuilds the
 * vase from that record, update() accepts a dropped rose and then checks the whole map, and
 * RoseRemoved() undoes a placement. The shared flag finalSequenceTriggered lets a single vase run
 * Reveal().
 */
#include "puzzles/roses/flower_vessel.hpp"

#include "interaction/inventory.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/bird/bird_glyph_controller.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/sprite.hpp"

#include <algorithm>

namespace tavi {
namespace {
constexpr float kReach = 5;
constexpr float kGlyphFadeSeconds = 3;
constexpr double kBetweenGlyphs = 1;
constexpr double kAfterLastGlyph = 2;
constexpr Rgba kGlyph{1, 1, 1, 0};
constexpr const char* kRoseItem = "InventoryRose";

// Returns a reference, so the empty result has to be a static string that outlives the call.
const std::string& nameOf(const SpriteRef& sprite) {
    static const std::string none;
    return sprite ? sprite->name : none;
}

bool showsRose(const SpriteRenderer* r) { return r && nameOf(r->sprite).find("Rose") != std::string::npos; }
} // namespace

// One key serves both the progress record and correctRoses. It depends on the letter alone, so two
// vases with the same letter would overwrite each other.
std::string FlowerVessel::vaseKey() const { return ProgressKeys::vase(correctRoseLetter); }

void FlowerVessel::start() {
    vaseRenderer = object().getComponent<SpriteRenderer>();
    if (vaseRenderer) emptyVase = vaseRenderer->sprite;
    auto& pictures = roseVaseSprites.get();
    pictures[std::string(kRoseItem) + "A"] = roseInVaseA;
    pictures[std::string(kRoseItem) + "B"] = roseInVaseB;
    pictures[std::string(kRoseItem) + "C"] = roseInVaseC;
    // Adds the vase as "not right yet" but leaves an entry from an earlier scene alone. The entry
    // also keeps the check in update() from passing on an empty map, for which all_of is true.
    correctRoses.get().try_emplace(vaseKey(), false);

    const std::string ownRose = kRoseItem + correctRoseLetter;
    // Once solved, the end state is set without animation: each vase shows the rose of its own
    // letter, the glyphs are opaque, and the component goes, since there is nothing left to place.
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kRosePuzzle)) {
        show(ownRose);
        for (const Ref<SceneObject>& glyph : graveGlyphs)
            if (auto* sprite = glyph ? glyph->getComponent<SpriteRenderer>() : nullptr) sprite->color = kGlyph.withAlpha(1);
        destroy();
        return;
    }
    const std::string stored = GameProgressRecord::GetText(vaseKey());
    // A saved name that matches no picture is deleted here, before the next HasKey test, so the
    // vase then takes the same path as one that never held a rose.
    if (GameProgressRecord::HasKey(vaseKey()) && !pictures.contains(stored)) {
        Log::warning("FlowerVessel on '" + object().path() + "': " + vaseKey() + " holds no rose (\"" + stored + "\"); the vase stays empty");
        GameProgressRecord::DeleteKey(vaseKey());
    }
    if (GameProgressRecord::HasKey(vaseKey())) {
        show(stored);
        roseInVase = true;
        const std::string& shown = nameOf(vaseRenderer ? vaseRenderer->sprite : nullptr);
        // The last letter of the picture's name decides. In vase "A", a picture ending in "B"
        // gives false and one ending in "A" gives true.
        correctRoses.get()[vaseKey()] = shown.ends_with(correctRoseLetter);
        // Rebuilds the item name from the picture's last letter, so a picture ending in "C" gives
        // "InventoryRoseC". RoseRemoved() needs this name to hand the rose back.
        roseInVaseSpriteName = kRoseItem + (shown.empty() ? std::string() : shown.substr(shown.size() - 1));
    } else {
        // A vase without a saved rose means the puzzle cannot be solved, so the shared flags are
        // cleared and the ending may run again.
        puzzleCompleted = false;
        finalSequenceTriggered = false;
    }
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
}

void FlowerVessel::update() {
    if (destroyed()) return;
    // roseInVase follows the picture on every frame, so changing the sprite is what really fills
    // or empties the vase.
    if (showsRose(vaseRenderer)) {
        roseInVase = true;
    } else {
        roseInVase = false;
        CheckIfUserWantsToPlaceRose();
    }
    const auto& entries = correctRoses.get();
    // Every vase recomputes this from the shared map; the first to find all entries true sets the
    // trigger flag, which stops the others from saving and revealing again.
    puzzleCompleted = std::all_of(entries.begin(), entries.end(), [](const auto& e) { return e.second; });
    if (puzzleCompleted && !finalSequenceTriggered) {
        finalSequenceTriggered = true;
        GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kRosePuzzle);
        startSequence(Reveal());
    }
}

// Works over two frames: while a rose is dragged within reach, the end of the method arms
// prepareForMouseUp and notes the item's name; a later call that sees the button released acts on
// them. The pointer must still be within reach at the release.
void FlowerVessel::CheckIfUserWantsToPlaceRose() {
    if (!inventoryInstance) return;
    const Vec2 here = object().position().xy();
    if (prepareForMouseUp && Input::getMouseButtonUp(0) && Distance(Input::pointerWorldPoint().xy(), here) < kReach) {
        prepareForMouseUp = false;
        roseInVase = true;
        roseInVaseSpriteName = inventoryInstance->GetLastDraggedItemName();
        inventoryInstance->RemoveItemFromInventory(roseInVaseSpriteName);
        show(draggedItemName);
        GameProgressRecord::SetText(vaseKey(), draggedItemName);
        // Must follow show(), because the verdict is read from the picture now displayed. Dropping
        // "InventoryRoseB" into vase "A" displays roseInVaseB, whose name ends in "B", so the
        // entry stays false.
        correctRoses.get()[vaseKey()] = nameOf(vaseRenderer ? vaseRenderer->sprite : nullptr).ends_with(correctRoseLetter);
        return;
    }
    const std::optional<std::string> dragged = inventoryInstance->GetDraggedItemName();
    prepareForMouseUp = dragged && dragged->find(kRoseItem) != std::string::npos &&
                        Distance(inventoryInstance->GetDraggedItemPosition().xy(), here) < kReach;
    if (prepareForMouseUp) draggedItemName = *dragged;
}

void FlowerVessel::RoseRemoved() {
    // A full bar leaves the rose in the vase, to be taken once a slot is free.
    if (!inventoryInstance ||
        (inventoryInstance->GetFirstEmptySlot() < 0 && !inventoryInstance->ItemIsInInventory(roseInVaseSpriteName))) {
        Log::warning("INVENTORY FULL: the rose stays in '" + object().path() + "'");
        return;
    }
    // From here the placement is undone in all its places: the picture, the shared verdict and the
    // saved key. If one were left, the vase would still count as filled now or on the next visit.
    roseInVase = false;
    inventoryInstance->PlaceItemToInventory(roseInVaseSpriteName, true);
    if (vaseRenderer) vaseRenderer->sprite = emptyVase;
    correctRoses.get()[vaseKey()] = false;
    GameProgressRecord::DeleteKey(vaseKey());
}

// A name without an entry in the map leaves the current picture as it is.
void FlowerVessel::show(const std::string& roseItemName) {
    const auto& pictures = roseVaseSprites.get();
    const auto it = pictures.find(roseItemName);
    if (vaseRenderer && it != pictures.end()) vaseRenderer->sprite = it->second;
}

Sequence FlowerVessel::Reveal() {
    for (const Ref<SceneObject>& glyph : graveGlyphs) {
        // The fade is started but not awaited, so the glyphs overlap: they begin 1 second apart
        // while each fade is given 3 seconds. A null entry still takes up its second.
        if (glyph) startSequence(FadeTo(1, kGlyphFadeSeconds, *glyph));
        co_await seconds(kBetweenGlyphs);
    }
    // The loop has already waited 1 second after the last glyph, so 2 more make up the 3 seconds
    // of its fade before the component is destroyed.
    co_await seconds(kAfterLastGlyph);
    destroy();
}

// An ordinary function rather than a coroutine: the sound plays during the call itself, and the
// returned sequence does the fading.
Sequence FlowerVessel::FadeTo(float aValue, float aTime, SceneObject& obj) {
    if (auto* sound = obj.getComponent<AudioSource>()) sound->play();
    return BirdGlyphController::FadeTo(aValue, aTime, obj);
}

// These checks guard the naming rules that the code above relies on. An empty vase whose sprite
// name held "Rose" would pass for a filled one and never accept a rose.
void FlowerVessel::validate(SceneCheck& check) const {
    const auto* own = object().getComponent<SpriteRenderer>();
    if (!own) check.problem("", "a vase needs its own sprite, the empty vase");
    else if (nameOf(own->sprite).find("Rose") != std::string::npos)
        check.problem("", "the empty vase's sprite must not be named with \"Rose\"");
    if (correctRoseLetter != "A" && correctRoseLetter != "B" && correctRoseLetter != "C")
        check.problem("correctRoseLetter", "must be \"A\", \"B\" or \"C\"");
    // A picture's name tells that it holds a rose ("Rose") and which (its last letter).
    const struct {
        const char* field;
        const SpriteRef& sprite;
        char letter;
    } pictures[] = {{"roseInVaseA", roseInVaseA, 'A'}, {"roseInVaseB", roseInVaseB, 'B'}, {"roseInVaseC", roseInVaseC, 'C'}};
    for (const auto& p : pictures) {
        const std::string& n = nameOf(p.sprite);
        // The search for "Rose" comes first, so back() is not reached with an empty name.
        if (n.find("Rose") == std::string::npos || n.back() != p.letter)
            check.problem(p.field, std::string("must name a sprite whose name holds \"Rose\" and ends in ") + p.letter);
    }
    if (graveGlyphs.empty()) check.problem("graveGlyphs", "names no glyphs");
    for (std::size_t i = 0; i < graveGlyphs.size(); ++i)
        if (!graveGlyphs[i] || !graveGlyphs[i]->getComponent<SpriteRenderer>())
            check.problem("graveGlyphs[" + std::to_string(i) + "]", "must name a glyph with a sprite");
}

namespace {
const ComponentRegistration<FlowerVessel> registration{"FlowerVessel", [](FieldList<FlowerVessel>& f) {
    f.add("graveGlyphs", &FlowerVessel::graveGlyphs)
        .add("roseInVaseA", &FlowerVessel::roseInVaseA)
        .add("roseInVaseB", &FlowerVessel::roseInVaseB)
        .add("roseInVaseC", &FlowerVessel::roseInVaseC)
        .add("correctRoseLetter", &FlowerVessel::correctRoseLetter);
}};
} // namespace

} // namespace tavi
