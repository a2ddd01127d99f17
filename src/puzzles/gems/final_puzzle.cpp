/*
 * Turns the monument and decides when it is solved. On start it collects the holes and their
 * tappables, then either restores the solved state from the save or begins turning. A hole that
 * has just received a gem calls CheckIfAllGemsCorrect, which does nothing until the last gem is
 * right. Solving does not stop the turning; the monument stands still from the next start, when
 * the saved key is found.
 */
#include "puzzles/gems/final_puzzle.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/gems/gem_insert_interact.hpp"
#include "puzzles/gems/inner_pentagons.hpp"

#include "platform/log.hpp"
#include "platform/math.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <algorithm>
#include <cmath>

namespace tavi {
namespace {
constexpr float kTurnsPerSecond = 0.003f;
// The monuments turn in steps of a tenth of a degree: under half a pixel at
// the rim even on a large screen, and the frames between two steps draw the
// same picture, which the software device then puts back instead of
// rasterising the turned monuments again.
constexpr float kDrawnStepDegrees = 0.1f;

// Rounds down to the drawn step: 0.001 of a turn is 0.36 degrees, which is 3.6 steps, so 0.3 is
// drawn.
Vec3 turnedBy(float turns) {
    return {0, 0, std::floor(turns * 360 / kDrawnStepDegrees) * kDrawnStepDegrees};
}

bool isHole(const SceneObject& o) { return o.name().find("Hole") != std::string::npos; }
} // namespace

void FinalPuzzle::start() {
    innerPentagonsScript = innerPentagonsObj ? innerPentagonsObj->getComponent<InnerPentagons>() : nullptr;
    // Both lists get their full length first, so a hole that is not found stays a null entry
    // instead of shortening the list.
    gemHoles.get().assign(kHoles, nullptr);
    holeInteractScripts.assign(kHoles, nullptr);
    int found = 0;
    for (std::size_t i = 0; i < object().childCount() && found < kHoles; ++i) {
        SceneObject& hole = object().child(i);
        if (!isHole(hole)) continue;
        gemHoles.get()[found] = &hole;
        if (hole.childCount() > 0) holeInteractScripts[found] = hole.child(0).getComponent<GemInsertInteract>();
        ++found;
    }
    if (GameProgressRecord::GetInt(ProgressKeys::kGemsInsertedCorrectly) == 1) {
        for (const Ref<GemInsertInteract>& hole : holeInteractScripts)
            if (hole) hole->object().destroy();
        // The reveal runs on the pentagons' own component because this one is destroyed just
        // below.
        if (innerPentagonsScript) innerPentagonsScript->startSequence(innerPentagonsScript->RevealPentagons(false));
        object().setLocalEulerAngles({0, 0, 0});
        destroy();
        return;
    }
    startSequence(Rotate(object()));
}

void FinalPuzzle::CheckIfAllGemsCorrect() {
    // A null entry counts as wrong, so a monument with too few holes is never solved, and the loop
    // below can use each entry without a null check.
    if (std::any_of(holeInteractScripts.begin(), holeInteractScripts.end(),
                    [](const Ref<GemInsertInteract>& h) { return !h || !h->correctGemInserted; }))
        return;
    GameProgressRecord::SetInt(ProgressKeys::kGemsInsertedCorrectly, 1);
    for (const Ref<GemInsertInteract>& hole : holeInteractScripts) hole->startSequence(hole->FinalizeInteract(false));
    if (innerPentagonsScript) innerPentagonsScript->startSequence(innerPentagonsScript->RevealPentagons(true));
}

Sequence FinalPuzzle::Rotate(SceneObject& obj) {
    float t = kTurnsPerSecond * Time::deltaTime();
    for (;;) {
        obj.setLocalEulerAngles(turnedBy(t));
        co_await nextFrame();
        t += kTurnsPerSecond * Time::deltaTime();
        // Starting again from zero after a full turn keeps t small, so adding a tiny frame step to
        // it does not lose precision over a long session.
        if (t > 1) {
            obj.setLocalEulerAngles({0, 0, 0});
            t = 0;
        }
    }
}

void FinalPuzzle::validate(SceneCheck& check) const {
    if (!innerPentagonsObj || !innerPentagonsObj->getComponent<InnerPentagons>())
        check.problem("innerPentagonsObj", "must name the object with the InnerPentagons");
    int holes = 0;
    // Walks the children as start does, stopping at the fifth hole, so it checks the same objects
    // that the game will use.
    for (std::size_t i = 0; i < object().childCount() && holes < kHoles; ++i) {
        const SceneObject& hole = object().child(i);
        if (!isHole(hole)) continue;
        ++holes;
        if (hole.childCount() == 0 || !hole.child(0).getComponent<GemInsertInteract>())
            check.problem("", "hole '" + hole.name() + "' needs its GemInsertInteract on its child 0");
    }
    if (holes < kHoles) check.problem("", "the monument needs five children named with \"Hole\"");
}

namespace {
const ComponentRegistration<FinalPuzzle> registration{"FinalPuzzle", [](FieldList<FinalPuzzle>& f) {
    f.add("innerPentagonsObj", &FinalPuzzle::innerPentagonsObj);
}};
} // namespace

} // namespace tavi
