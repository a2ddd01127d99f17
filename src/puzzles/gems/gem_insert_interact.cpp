/*
 * Adds the notion of a right gem to a hole. Each insertion or removal updates correctGemInserted,
 * which the monument reads for all its holes, and a gem dropped by the player also makes the
 * monument check them.
 */
#include "puzzles/gems/gem_insert_interact.hpp"

#include "progress/progress_keys.hpp"
#include "puzzles/gems/final_puzzle.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"

#include <algorithm>

namespace tavi {
namespace {
constexpr float kRetireSeconds = 0.2f;
} // namespace

// The key is named after the gem the hole wants, while its value is the gem it holds, so a wrong
// gem is saved too.
std::string GemInsertInteract::holeKey() const { return ProgressKeys::gemInserted(holeCorrectGemName); }

void GemInsertInteract::onGemIn(bool restored) {
    correctGemInserted = insertedGemName == holeCorrectGemName;
    if (!finalPuzzleScript && rotatingPentagon) finalPuzzleScript = rotatingPentagon->getComponent<FinalPuzzle>();
    // A restored gem asks for no check: the other holes may not have read theirs yet, and a solved
    // monument is recognised by its own key.
    if (!restored && finalPuzzleScript) finalPuzzleScript->CheckIfAllGemsCorrect();
}

void GemInsertInteract::onGemOut() { correctGemInserted = false; }

Sequence GemInsertInteract::FinalizeInteract(bool) {
    // No highlight fade of the base may start over this one.
    animationFinished = false;
    co_await FadeTo(0, kRetireSeconds);
    co_await seconds(kRetireSeconds);
    // Comes after the fade and a further pause of the same length, since destroying the component
    // ends this sequence.
    destroy();
}

void GemInsertInteract::onValidate(SceneCheck& check) const {
    GemHole::onValidate(check);
    // The hole takes only gems it has pictures for, so without this one it could never be right.
    if (std::none_of(gemSprites.begin(), gemSprites.end(),
                     [&](const SpriteRef& s) { return s && s->name == holeCorrectGemName; }))
        check.problem("holeCorrectGemName", "must be the name of one of the hole's gemSprites");
    if (!rotatingPentagon || !rotatingPentagon->getComponent<FinalPuzzle>())
        check.problem("rotatingPentagon", "must name the monument, with its FinalPuzzle");
}

namespace {
const ComponentRegistration<GemInsertInteract, Interact> registration{
    "GemInsertInteract", [](FieldList<GemInsertInteract>& f) {
        f.add("holeCorrectGemName", &GemInsertInteract::holeCorrectGemName)
            .add("gemSprites", &GemInsertInteract::gemSprites)
            .add("rotatingPentagon", &GemInsertInteract::rotatingPentagon);
    }};
} // namespace

} // namespace tavi
