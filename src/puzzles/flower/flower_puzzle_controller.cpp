/*
 * Runs the flower close-up from press to solved puzzle. onFrame turns a press into
 * selectedTriangle, and onRelease steps that triangle's parent dot and clears the selection. The
 * dots keep no link to the controller: onFrame polls their colours through AllDotsCorrect and, on
 * the first match, sets flowerPuzzleCompleted and starts FinalizePuzzle. That flag also ends
 * further presses and taps.
 */
#include "puzzles/flower/flower_puzzle_controller.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/stone_interact.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/flower/flower_puzzle_dot.hpp"
#include "puzzles/flower/flower_puzzle_triangle.hpp"
#include "scenes/portal_controller.hpp"
#include "scenes/portal_interact.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>

namespace tavi {

namespace {

// correctDots is not among the fields, so the solution is the one written in the header.
const ComponentRegistration<FlowerPuzzleController, PuzzleBG> registration{
    "FlowerPuzzleController", [](FieldList<FlowerPuzzleController>& f) {
        f.add("dotContainer", &FlowerPuzzleController::dotContainer)
            .add("portal", &FlowerPuzzleController::portal)
            .add("flowerPuzzleInteract", &FlowerPuzzleController::flowerPuzzleInteract)
            .add("triangles", &FlowerPuzzleController::triangles)
            .add("flowerPuzzleCompleted", &FlowerPuzzleController::flowerPuzzleCompleted);
    }};

// Goes by the start of the name, so "Up" with anything after it still counts;
// FlowerPuzzleTriangle's validate enforces the same prefixes.
bool isTriangle(const SceneObject& o) { return o.name().starts_with("Up") || o.name().starts_with("Down"); }

bool hitNamed(const std::vector<SceneObject*>& hits, const char* name) {
    return std::any_of(hits.begin(), hits.end(), [name](const SceneObject* o) { return o->name() == name; });
}

void activateTappable(const Ref<SceneObject>& tappable) {
    if (tappable)
        if (auto* t = tappable->getComponent<PortalInteract>()) t->portalActivated = true;
}

} // namespace

void FlowerPuzzleController::onFirstFrame() {
    // A puzzle solved in an earlier session makes its portal tappable again here, since
    // FinalizePuzzle does not run for it.
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kFlowerPuzzle)) activateTappable(flowerPuzzleInteract);
    object().setActive(false);
    clickSound = object().getComponent<AudioSource>();
}

// A press cut short by closing (the back key) leaves nothing selected.
void FlowerPuzzleController::onOpen() {
    if (SceneObject* triangle = selectedTriangle.get())
        if (auto* t = triangle->getComponent<FlowerPuzzleTriangle>()) t->UnHighlightTriangle();
    selectedTriangle = nullptr;
}

void FlowerPuzzleController::click() {
    if (clickSound) clickSound->play();
}

// A release ends the press on a triangle first: over the same triangle it
// steps the dot, anywhere else it only dims the triangle.
bool FlowerPuzzleController::onRelease(const std::vector<SceneObject*>& hits) {
    if (SceneObject* triangle = selectedTriangle.get()) {
        if (std::find(hits.begin(), hits.end(), triangle) != hits.end()) {
            // The dot to step is found as the triangle's parent, so a triangle must be a direct
            // child of its dot.
            if (SceneObject* parent = triangle->parent())
                if (auto* dot = parent->getComponent<FlowerPuzzleDot>()) {
                    // Only names beginning with "Up" or "Down" can be selected, so whatever is not
                    // "Up" steps on.
                    if (triangle->name().starts_with("Up"))
                        dot->PrevDot();
                    else
                        dot->NextDot();
                }
            click();
        }
        if (auto* t = triangle->getComponent<FlowerPuzzleTriangle>()) t->UnHighlightTriangle();
        // Left set, it would make the next release count as the end of this press instead of a
        // tap.
        selectedTriangle = nullptr;
        return true;
    }
    // The flower is tested before the background because a tap can hit both; in the other order a
    // tap on the flower would close the close-up.
    if (hitNamed(hits, "FlowerPuzzle")) return true;
    if (hitNamed(hits, "FlowerPuzzleBG")) HidePuzzle();
    return false;
}

void FlowerPuzzleController::onFrame() {
    // On the frame of the opening tap, both the press and the colour check are skipped.
    if (!flowerPuzzleCompleted && !InteractionController::interactionJustStarted) {
        if (Input::getMouseButtonDown(0))
            for (SceneObject* o : hitsUnderPointer()) {
                if (!isTriangle(*o)) continue;
                auto* t = o->getComponent<FlowerPuzzleTriangle>();
                if (!t) continue;
                selectedTriangle = o;
                t->HighlightTriangle();
                click();
            }
        if (AllDotsCorrect()) {
            // Set before the sequence starts; otherwise the check would succeed again on the next
            // frame and start a second FinalizePuzzle.
            flowerPuzzleCompleted = true;
            startSequence(FinalizePuzzle());
        }
    }
    // The tap that opened the close-up is never a tap inside it.
    InteractionController::interactionJustStarted = false;
}

bool FlowerPuzzleController::AllDotsCorrect() const {
    if (!dotContainer) return false;
    for (std::size_t i = 0; i < kDots; ++i) {
        // With fewer than five dots the puzzle is never solved; children after the fifth are
        // ignored.
        if (i >= dotContainer->childCount()) return false;
        const auto* dot = dotContainer->child(i).getComponent<FlowerPuzzleDot>();
        // Only the last character of each entry counts. With the default answer, the first dot
        // must show a picture whose name ends in B and the fourth one ending in A. A dot that
        // shows nothing returns 0 and so never matches.
        if (!dot || correctDots[i].empty() || dot->ColourLetter() != correctDots[i].back()) return false;
    }
    return true;
}

// The wait matches the one-second fade of FadeTriangleFinal, so the glow is complete before
// anything else changes. The portal is then made tappable, progress is saved and the portal is
// shown, and the close-up is hidden last.
Sequence FlowerPuzzleController::FinalizePuzzle() {
    for (const Ref<SceneObject>& triangle : triangles)
        if (triangle)
            if (auto* t = triangle->getComponent<FlowerPuzzleTriangle>()) t->FadeTriangleFinal();
    co_await seconds(kGlowSeconds);
    activateTappable(flowerPuzzleInteract);
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kFlowerPuzzle);
    if (portal)
        if (auto* p = portal->getComponent<PortalController>()) p->showPortal();
    StoneInteract::RetireOpenersOf(object());
    HidePuzzle();
}

void FlowerPuzzleController::onValidate(SceneCheck& check) const {
    // The count must be exact here, though AllDotsCorrect only fails on too few.
    if (!dotContainer || dotContainer->childCount() != kDots) {
        check.problem("dotContainer", "must name the parent of the five dots");
    } else {
        for (std::size_t i = 0; i < kDots; ++i)
            if (!dotContainer->child(i).getComponent<FlowerPuzzleDot>())
                check.problem("dotContainer", "'" + dotContainer->child(i).path() + "' is no dot (it has no FlowerPuzzleDot)");
    }
    // FinalizePuzzle passes over a missing portal or tappable without a word, so this check is
    // where a wrong reference shows up.
    if (!portal || !portal->getComponent<PortalController>())
        check.problem("portal", "must name the portal that opens, with a PortalController");
    if (!flowerPuzzleInteract || !flowerPuzzleInteract->getComponent<PortalInteract>())
        check.problem("flowerPuzzleInteract", "must name the portal's tappable, with a PortalInteract");
    if (!object().find("FlowerPuzzleBG")) check.problem("", "needs its background \"FlowerPuzzleBG\"");
    if (!object().find("FlowerPuzzle")) check.problem("", "needs its flower \"FlowerPuzzle\"");
}

} // namespace tavi
