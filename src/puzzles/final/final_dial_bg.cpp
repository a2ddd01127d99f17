/*
 * Decides which releases may close the final dial. onFrame notes whether a press began on a ring,
 * and onRelease uses that note once, so a turn that ends off the ring is still no tap.
 * FinalSpinner's shared puzzleFinalized flag then shuts out taps and removes the close button.
 */
#include "puzzles/final/final_dial_bg.hpp"

#include "puzzles/final/final_spinner.hpp"

#include "platform/input.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>
#include <utility>

namespace tavi {

bool FinalDialBG::acceptsTaps() const { return !FinalSpinner::puzzleFinalized; }

bool FinalDialBG::onRelease(const std::vector<SceneObject*>& hits) {
    // Reading the flag also clears it, so one turn swallows one release and the next plain tap
    // reaches PuzzleBG.
    if (std::exchange(pressedOnRing_, false)) return true;
    return PuzzleBG::onRelease(hits);
}

void FinalDialBG::onFrame() {
    // The ending cannot be left: its close control goes.
    if (FinalSpinner::puzzleFinalized)
        if (SceneObject* close = object().find("CloseButton"); close && close->activeSelf()) close->setActive(false);
    if (!Input::getMouseButtonDown(0)) return;
    const std::vector<SceneObject*> hits = hitsUnderPointer();
    pressedOnRing_ = std::any_of(hits.begin(), hits.end(), [](const SceneObject* o) { return o->getComponent<FinalSpinner>(); });
}

void FinalDialBG::onValidate(SceneCheck& check) const {
    int inner = 0;
    int outer = 0;
    // DateCorrect needs one angle from each kind of ring; two inner rings would overwrite the same
    // innerAngle.
    for (const FinalSpinner* ring : object().getComponentsInChildren<FinalSpinner>(true)) ++(ring->innerPuzzle ? inner : outer);
    if (inner != 1 || outer != 1) check.problem("", "the dial needs one inner and one outer ring (FinalSpinner)");
}

namespace {
const ComponentRegistration<FinalDialBG, PuzzleBG> registration{"FinalDialBG"};
} // namespace

} // namespace tavi
