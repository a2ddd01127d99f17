/*
 * Runs the close-up around the tracing discs: it routes presses and releases to the arrows and
 * moves the stack of discs when an attempt ends. A MoverPuzzle sets its mark in subPuzzlesCorrect
 * and then calls SubpuzzleCompleted, which advances the stack whether the trace was right or not;
 * the marks are judged only after the fourth disc. The movements are sequences that share the
 * scales recorded on the first frame, and animatingStage holds off new presses while discs grow
 * forward.
 */
#include "puzzles/mover/mover_puzzle_bg.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/mover/mover_puzzle.hpp"
#include "world/moving_island_buttons.hpp"

#include "platform/input.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace tavi {

namespace {

const ComponentRegistration<MoverPuzzleBG, PuzzleBG> registration{"MoverPuzzleBG", [](FieldList<MoverPuzzleBG>& f) {
    f.add("subPuzzles", &MoverPuzzleBG::subPuzzles)
        .add("subPuzzlesCorrect", &MoverPuzzleBG::subPuzzlesCorrect)
        .add("allSubPuzzlesCorrect", &MoverPuzzleBG::allSubPuzzlesCorrect)
        .add("animatingStage", &MoverPuzzleBG::animatingStage);
}};

constexpr Vec3 kFadeGrowth{5, 5, 5};
constexpr float kFadeSeconds = 6;
// Alpha falls three times as fast as the growth runs: it reaches 0 at t = 1/3, after 2 of the 6
// seconds.
constexpr float kFadeAlphaRate = 3;
constexpr float kGrowSeconds = 1;
constexpr float kSettleSeconds = 0.7f;
constexpr float kBackSeconds = 1.5f;
constexpr Vec3 kSolvedScale{10, 10, 10};

// Both the name and the component are required; the first match in hit order wins.
MovingIslandButtons* arrowIn(const std::vector<SceneObject*>& hits) {
    for (SceneObject* o : hits)
        if (o->name().find("MoverArrow") != std::string::npos)
            if (auto* arrow = o->getComponent<MovingIslandButtons>()) return arrow;
    return nullptr;
}

void enableCollider(SceneObject& disc, bool on) {
    if (auto* c = disc.getComponent<Collider2D>()) c->setEnabled(on);
}

} // namespace

void TintDisc(SceneObject& disc, Rgba colour) {
    for (SpriteRenderer* r : disc.getComponentsInChildren<SpriteRenderer>()) r->color = colour;
}

void MoverPuzzleBG::onFirstFrame() {
    // The scales must be recorded before anything below changes them, since Grow and BringBack aim
    // at them.
    for (int i = 0; i < kDiscs; ++i)
        if (subPuzzles[i]) originalSubPuzzleScales[i] = subPuzzles[i]->localScale();
    subPuzzlesCorrect = {};
    if (!GameProgressRecord::PuzzleCompleted(ProgressKeys::kMovingIslandPuzzle)) return;
    allSubPuzzlesCorrect = true;
    for (int i = 0; i < kTracingDiscs; ++i) {
        if (!subPuzzles[i]) continue;
        subPuzzles[i]->setLocalScale(kSolvedScale);
        TintDisc(*subPuzzles[i], {0, 0, 0, 0});
        enableCollider(*subPuzzles[i], false);
    }
    // The panel goes where four completed discs would have brought it, to the front disc's scale.
    if (subPuzzles[4]) subPuzzles[4]->setLocalScale(originalSubPuzzleScales[0]);
}

// Arrows first: a tap on one never closes the close-up. Nor does a release
// whose press began on a disc or an arrow: the end of a trace (the disc has
// let go of the finger by then), or a finger slid off an arrow.
bool MoverPuzzleBG::onRelease(const std::vector<SceneObject*>& hits) {
    // An arrow gets the release even if the press began elsewhere. pressedOnPart_ is not cleared
    // on this path; onFrame overwrites it at the next press.
    if (MovingIslandButtons* arrow = arrowIn(hits)) {
        arrow->PressButtonUp();
        return true;
    }
    if (std::exchange(pressedOnPart_, false)) return true;
    return PuzzleBG::onRelease(hits);
}

void MoverPuzzleBG::onFrame() {
    if (!Input::getMouseButtonDown(0)) return;
    const std::vector<SceneObject*> hits = hitsUnderPointer();
    // Recorded before the early return below, so that a press refused during an animation still
    // keeps its release from closing the close-up.
    pressedOnPart_ = std::any_of(hits.begin(), hits.end(), [](const SceneObject* o) {
        return o->getComponent<MoverPuzzle>() || o->getComponent<MovingIslandButtons>();
    });
    if (InteractionController::interactionJustStarted || animatingStage) return;
    if (MovingIslandButtons* arrow = arrowIn(hits)) arrow->PressButtonDown();
}

void MoverPuzzleBG::SubpuzzleCompleted(int subPuzzleNum) {
    if (subPuzzleNum < 1 || subPuzzleNum > kTracingDiscs) return;
    if (subPuzzleNum == kTracingDiscs) {
        // One disc never traced right is enough to bring the whole stack back, and nothing is
        // saved then.
        if (std::find(subPuzzlesCorrect.begin(), subPuzzlesCorrect.end(), false) != subPuzzlesCorrect.end()) {
            bringAllBack();
            return;
        }
        allSubPuzzlesCorrect = true;
        GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kMovingIslandPuzzle);
    }
    // With subPuzzleNum 2, disc index 1 fades, while indices 2, 3 and 4 grow to the original
    // scales of 0, 1 and 2.
    startSequence(FadeOut(subPuzzleNum - 1));
    // Each disc behind takes the place of the one n in front of it.
    for (int i = subPuzzleNum; i < kDiscs; ++i) startSequence(Grow(i, originalSubPuzzleScales[i - subPuzzleNum]));
}

Sequence MoverPuzzleBG::FadeOut(int disc) {
    SceneObject* d = subPuzzles[disc].get();
    if (!d) co_return;
    const Vec3 from = d->localScale();
    for (float t = 0; t < 1; t += Time::deltaTime() / kFadeSeconds) {
        d->setLocalScale(Slerp(from, from + kFadeGrowth, t));
        TintDisc(*d, Rgba{1, 1, 1, Lerp(1.0f, 0.0f, kFadeAlphaRate * t)});
        co_await nextFrame();
    }
}

// The sequences started together for several discs share animatingStage; they take equally long,
// so they release it together.
Sequence MoverPuzzleBG::Grow(int disc, Vec3 to) {
    animatingStage = true;
    SceneObject* d = subPuzzles[disc].get();
    if (d) {
        const Vec3 from = d->localScale();
        for (float t = 0; t < 1; t += Time::deltaTime() / kGrowSeconds) {
            d->setLocalScale(Lerp(from, to, t));
            co_await nextFrame();
        }
        // The loop stops once t reaches 1 without placing the disc there, so the exact scale is
        // set here.
        d->setLocalScale(to);
    }
    co_await seconds(kSettleSeconds);
    animatingStage = false;
}

// Running sequences must stop first, or a FadeOut still in its six seconds would fight BringBack
// over scale and colour. A Grow stopped halfway cannot clear animatingStage itself, so that is
// done here.
void MoverPuzzleBG::bringAllBack() {
    stopAllSequences();
    animatingStage = false;
    for (int i = 0; i < kDiscs; ++i) startSequence(BringBack(i));
}

// The marks stay: a disc once right stays right for the visit.
Sequence MoverPuzzleBG::BringBack(int disc) {
    SceneObject* d = subPuzzles[disc].get();
    if (!d) co_return;
    TintDisc(*d, {1, 1, 1, 1});
    // Starts from whatever scale the disc was left at, even in the middle of a fade.
    const Vec3 from = d->localScale();
    for (float t = 0; t < 1; t += Time::deltaTime() / kBackSeconds) {
        d->setLocalScale(Lerp(from, originalSubPuzzleScales[disc], t));
        co_await nextFrame();
    }
    d->setLocalScale(originalSubPuzzleScales[disc]);
    // Enabled only once the disc is back at its own size, so it cannot be traced on the way.
    enableCollider(*d, true);
}

void MoverPuzzleBG::onValidate(SceneCheck& check) const {
    for (int i = 0; i < kDiscs; ++i) {
        const std::string field = "subPuzzles[" + std::to_string(i) + "]";
        if (!subPuzzles[i]) {
            check.problem(field, "names no disc");
            continue;
        }
        const auto* puzzle = subPuzzles[i]->getComponent<MoverPuzzle>();
        // SubpuzzleCompleted fades the disc at index subPuzzleNum - 1, so place and number must
        // agree.
        if (i < kTracingDiscs && (!puzzle || puzzle->subPuzzleNum != i + 1))
            check.problem(field, "must be the MoverPuzzle numbered " + std::to_string(i + 1));
        if (i == kTracingDiscs && puzzle) check.problem(field, "the innermost panel is no tracing disc");
    }
}

} // namespace tavi
