/*
 * Keeps the spinner's close-up open while its dial is in use and closes it on a tap on the
 * background. onFrame() marks a press that begins on the dial, acceptsTaps() refuses taps while
 * that mark stands or the dial is solving, and onRelease() hides the close-up. The mark helps only
 * if a release is judged before onFrame() clears it.
 */
#include "puzzles/spinner/spinning_puzzle_bg.hpp"

#include "interaction/interaction_controller.hpp"
#include "puzzles/spinner/spinner_controller.hpp"

#include "platform/input.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>
#include <string>

namespace tavi {

namespace {
// Matches part of a name on any object hit, not just the first.
bool named(const std::vector<SceneObject*>& hits, const char* part) {
    return std::any_of(hits.begin(), hits.end(),
                       [part](const SceneObject* o) { return o->name().find(part) != std::string::npos; });
}
} // namespace

void SpinningPuzzleBG::onFirstFrame() { dial_ = object().getComponentInChildren<SpinnerController>(true); }

// A finger on the dial, or the dial spinning away, keeps the close-up open
// whatever the release lands on (its close control too).
bool SpinningPuzzleBG::acceptsTaps() const { return !hitPuzzle && !(dial_ && dial_->Solving()); }

bool SpinningPuzzleBG::onRelease(const std::vector<SceneObject*>& hits) {
    if (named(hits, "BG")) HidePuzzle();
    return false;
}

void SpinningPuzzleBG::onFrame() {
    // Clearing comes before setting, so a release and a new press in the same frame leave the new
    // press marked.
    if (Input::getMouseButtonUp(0)) hitPuzzle = false;
    // The press that opened the close-up is not taken for a turn.
    if (Input::getMouseButtonDown(0) && !InteractionController::interactionJustStarted &&
        named(hitsUnderPointer(), "Front"))
        hitPuzzle = true;
}

void SpinningPuzzleBG::onValidate(SceneCheck& check) const {
    if (object().name().find("BG") == std::string::npos)
        check.problem("", "the spinner's close-up is named with \"BG\", as \"SpinnerBG\"");
    if (!object().getComponentInChildren<SpinnerController>(true)) check.problem("", "holds no dial (SpinnerController)");
}

namespace {
const ComponentRegistration<SpinningPuzzleBG, PuzzleBG> registration{
    "SpinningPuzzleBG", [](FieldList<SpinningPuzzleBG>& f) { f.add("hitPuzzle", &SpinningPuzzleBG::hitPuzzle); }};
} // namespace

} // namespace tavi
