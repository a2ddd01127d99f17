/*
 * Runs the organ puzzle from the first tap to the freed gem. onFrame() answers presses by tinting
 * the arrows, onRelease() does the actual work, and acceptsTaps() refuses taps while a pipe fades,
 * the rows slide or the reward runs. pipeTapped() keeps one verdict per row in correctTunes and
 * starts PuzzleCorrect() when all of them hold; ArrowPressed() slides two rows and cross-fades
 * their notes. The animations are sequences spread over frames, so the flags they set and clear
 * keep a second tap from interfering. currSubPuzzle and activePipes are class-wide and shared with
 * OrganPipe.
 */
#include "puzzles/organ/organ_puzzle_controller.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/inventory.hpp"
#include "interaction/pick_up_in_puzzle.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/organ/organ_pipe.hpp"
#include "story/souls/owl_interact.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <algorithm>

namespace tavi {

namespace {
constexpr int kPipesPerRow = 5;
constexpr float kTintRate = 4;
// The rates are progress per second, so an animation lasts at most about the inverse: 0.5 gives a
// slide of up to two seconds, 10 a closing fade of a tenth of a second.
constexpr float kSlideRate = 0.5f;
constexpr float kSlideNear = 0.01f;
constexpr float kCloseFadeRate = 10;
// The wait while the last chord sounds out: about 9 s.
constexpr float kChordRate = 0.11f;
constexpr Vec3 kRowFlight{0, 15, 0};
constexpr Vec3 kCoverSlide{3.6f, 0, 0};
constexpr const char* kRecording = "Recording";

bool named(const SceneObject* o, const char* part) { return o->name().find(part) != std::string::npos; }

void enableCollider(SceneObject* o, bool on) {
    if (!o) return;
    if (auto* c = o->getComponent<Collider2D>()) c->setEnabled(on);
}
} // namespace

void OrganPuzzleController::onCreate() {
    // Both are class-wide, so values from an earlier organ could otherwise carry over; the middle
    // of the three rows comes first.
    activePipes.get() = {};
    currSubPuzzle = 1;
    if (SceneObject* bar = object().scene().find("Inventory")) inventoryInstance = bar->getComponent<Inventory>();
    originalPositions.clear();
    pipeAudioSources.clear();
    for (const Ref<SceneObject>& row : subPuzzles) {
        // A missing row still gets an entry, so that an index means the same row here as in
        // subPuzzles.
        originalPositions.push_back(row ? row->localPosition() : Vec3{});
        if (!row) continue;
        for (std::size_t k = 0; k < row->childCount(); ++k)
            if (auto* note = row->child(k).getComponent<AudioSource>()) pipeAudioSources.push_back(note);
    }
    // An organ solved earlier gets its reveal again from onFrame(), this time without the wait for
    // the chord.
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kOrganPuzzle)) {
        puzzleFinished = true;
        revealGemOnStartUp = true;
    }
    if (arrowLeft) greyColor = arrowLeft->color;
    whiteColor = kPressedTint;
}

// StopAllNotes() leaves the note turned down when the organ is closed. Only the row on screen gets
// its volume back here; the other rows' lit notes stay quiet until ChangeVolume() brings them in.
void OrganPuzzleController::onOpen() {
    if (AudioSource* note = activePipes.get()[static_cast<std::size_t>(currSubPuzzle.get())]) note->setVolume(1);
}

// AnimateSubPuzzles() takes its targets from where the rows stand, so a second arrow tap in
// mid-slide would send them to the wrong places.
bool OrganPuzzleController::acceptsTaps() const {
    return !(rewarding_ || animatingSubPuzzles || blockClicks || OrganPipe::blockClicks);
}

void OrganPuzzleController::onFrame() {
    if (revealGemOnStartUp) {
        revealGemOnStartUp = false;
        startSequence(PuzzleCorrect(false));
    }
    if (!acceptsTaps() || InteractionController::interactionJustStarted || !Input::getMouseButtonDown(0)) return;
    for (const SceneObject* o : hitsUnderPointer()) {
        if (named(o, "Next")) {
            tint(arrowRight, true);
        } else if (named(o, "Prev")) {
            tint(arrowLeft, true);
        }
    }
}

bool OrganPuzzleController::onRelease(const std::vector<SceneObject*>& hits) {
    bool organBody = false;
    bool background = false;
    for (SceneObject* o : hits) {
        if (named(o, "Next")) {
            if (auto* click = object().getComponent<AudioSource>()) click->play();
            tint(arrowRight, false);
            ArrowPressed("right");
            return true;
        }
        if (named(o, "Prev")) {
            if (auto* click = object().getComponent<AudioSource>()) click->play();
            tint(arrowLeft, false);
            ArrowPressed("left");
            return true;
        }
        if (named(o, "Gem")) {
            if (SceneObject* waterGem = object().scene().find("WaterGem"))
                if (auto* pickUp = waterGem->getComponent<PickUpInPuzzle>()) pickUp->PickUpObject();
            return true;
        }
        // Only the row on screen is played; the others wait beside it.
        auto* pipe = o->getComponent<OrganPipe>();
        if (named(o, "Pipe") && !puzzleFinished && pipe && o->parent() == subPuzzles[static_cast<std::size_t>(currSubPuzzle.get())].get()) {
            pipeTapped(*pipe);
            return true;
        }
        // Body and background are only noted here, since either may come first in the hits;
        // closing is decided once all of them have been seen.
        organBody = organBody || named(o, "OrganBack");
        background = background || o->name() == "OrganPuzzleBG";
    }
    // A press that slid off an arrow lets it go grey again where it is.
    if (arrowLeft && arrowLeft->color == whiteColor) tint(arrowLeft, false);
    if (arrowRight && arrowRight->color == whiteColor) tint(arrowRight, false);
    if (background && !organBody) startSequence(StopAllNotes(true));
    return true;
}

// Example: with the right pipes lit in rows 0 and 2, a tap on the unlit right pipe of row 1 makes
// correctTunes all true and starts the reward; a tap on a wrong one, or on the right one while it
// is lit, makes row 1 false.
void OrganPuzzleController::pipeTapped(OrganPipe& pipe) {
    const auto row = static_cast<std::size_t>(currSubPuzzle.get());
    // A lit pipe tapped again is its row's active note and goes out through PipePressed(); muting
    // it here too would start two fades on it.
    if (pipe.organNote != activePipes.get()[row].get()) MuteCurrentPipe();
    // lit() must be read before PipePressed(), whose fade changes the alpha it looks at: the tap
    // counts as right when it is about to light the pipe.
    correctTunes[row] = named(&pipe.object(), "CORRECT") && !pipe.lit();
    pipe.PipePressed();
    if (std::all_of(correctTunes.begin(), correctTunes.end(), [](bool right) { return right; }))
        startSequence(PuzzleCorrect(true));
}

std::vector<OrganPipe*> OrganPuzzleController::pipesOf(int row) const {
    std::vector<OrganPipe*> pipes;
    if (row < 0 || row >= static_cast<int>(subPuzzles.size()) || !subPuzzles[static_cast<std::size_t>(row)]) return pipes;
    const SceneObject& r = *subPuzzles[static_cast<std::size_t>(row)];
    for (std::size_t k = 0; k < r.childCount(); ++k)
        if (auto* p = r.child(k).getComponent<OrganPipe>()) pipes.push_back(p);
    return pipes;
}

void OrganPuzzleController::MuteCurrentPipe() {
    for (OrganPipe* p : pipesOf(currSubPuzzle))
        if (p->pipeActive) {
            p->startSequence(p->FadeTo(1, 0.6f, 1, 0, 1, 0.8f, true));
            return;
        }
}

void OrganPuzzleController::PlayAllNotes() {
    for (AudioSource* note : pipeAudioSources) note->play();
}

void OrganPuzzleController::StopLoopingNotes() {
    for (AudioSource* note : pipeAudioSources) note->setLoop(false);
}

void OrganPuzzleController::ShowBothArrows() {
    if (leftArrow) leftArrow->setActive(true);
    if (rightArrow) rightArrow->setActive(true);
}

void OrganPuzzleController::ArrowPressed(const std::string& direction) {
    const int from = currSubPuzzle;
    const int next = direction == "right" ? from + 1 : from - 1;
    if (next < 0 || next >= static_cast<int>(subPuzzles.size())) return;
    animatingSubPuzzles = true;
    // The leaving row starts first, but its first step has t = 0 and moves nothing, so the
    // arriving row still reads the leaving row's old place as its target.
    startSequence(AnimateSubPuzzles(direction, from));
    startSequence(AnimateSubPuzzles(direction, next));
    startSequence(ChangeVolume(from, 1, 0));
    startSequence(ChangeVolume(next, 0, 1));
    currSubPuzzle = next;
    if (next == 0 && leftArrow) leftArrow->setActive(false);
    if (next == 1) ShowBothArrows();
    if (next == 2 && rightArrow) rightArrow->setActive(false);
}

// The leaving row takes its outer neighbour's place (or its own first place
// at the ends), the arriving one the leaving one's.
Sequence OrganPuzzleController::AnimateSubPuzzles(std::string direction, int index) {
    blockClicks = true;
    SceneObject* row = subPuzzles[static_cast<std::size_t>(index)];
    const int last = static_cast<int>(subPuzzles.size()) - 1;
    // Take rows at x = -20, 0 and 20 with row 1 on screen. "right" sends row 1 to -20 and row 2 to
    // 0; "left" from there sends row 2 back to its first place, 20, and row 1 to 0.
    Vec3 target;
    if (direction == "right")
        target = index == 0 ? originalPositions[0] : subPuzzles[static_cast<std::size_t>(index - 1)]->localPosition();
    else
        target = index == last ? originalPositions[static_cast<std::size_t>(index)]
                               : subPuzzles[static_cast<std::size_t>(index + 1)]->localPosition();
    for (float t = 0; t < 1; t += kSlideRate * Time::deltaTime()) {
        // Each step starts from where the row is now, so t is a share of the distance that
        // remains; the row usually comes within kSlideNear before t reaches 1.
        row->setLocalPosition(Lerp(row->localPosition(), target, t));
        if (Distance(row->localPosition(), target) < kSlideNear) break;
        co_await nextFrame();
    }
    row->setLocalPosition(target);
    animatingSubPuzzles = false;
    blockClicks = false;
}

Sequence OrganPuzzleController::ChangeVolume(int index, float oldVolume, float newVolume) {
    const std::vector<OrganPipe*> pipes = pipesOf(index);
    for (float t = 0; t < 1; t += Time::deltaTime()) {
        // Only lit pipes are touched, so raising the arriving row does not make its unlit notes
        // heard.
        for (OrganPipe* p : pipes)
            if (p->lit()) p->organNote->setVolume(Lerp(oldVolume, newVolume, t));
        co_await nextFrame();
    }
    for (OrganPipe* p : pipes)
        if (p->lit()) p->organNote->setVolume(newVolume);
}

void OrganPuzzleController::tint(SpriteRenderer* sprite, bool white) {
    if (!sprite) return;
    // Each arrow has its own running tint; the old one is stopped first, or a fade to white and
    // one to grey would write the same sprite in turns.
    SequenceId& running = sprite == arrowLeft.get() ? leftTint_ : rightTint_;
    stopSequence(running);
    running = startSequence(white ? FadeToWhite(sprite) : FadeToGrey(sprite));
}

Sequence OrganPuzzleController::FadeToWhite(SpriteRenderer* sprite) { return Tint(sprite, greyColor, whiteColor); }

Sequence OrganPuzzleController::FadeToGrey(SpriteRenderer* sprite) { return Tint(sprite, whiteColor, greyColor); }

// The arrows' tints run on the fixed step, however long the frames are.
Sequence OrganPuzzleController::Tint(SpriteRenderer* sprite, Rgba from, Rgba to) {
    for (float t = 0; t < 1; t += kTintRate * Time::fixedDeltaTime()) {
        sprite->color = Lerp(from, to, t);
        co_await nextFrame();
    }
    // The end colour is set exactly because onRelease() finds a pressed arrow by comparing its
    // colour with whiteColor.
    sprite->color = to;
}

Sequence OrganPuzzleController::StopAllNotes(bool hidePuzzle) {
    for (float t = 0; t < 1; t += kCloseFadeRate * Time::deltaTime()) {
        // A note at zero is left alone: the first pass, at t = 0, would otherwise turn it up to
        // full.
        for (AudioSource* note : pipeAudioSources)
            if (note->volume() > 0) note->setVolume(Lerp(1, 0, t));
        co_await nextFrame();
    }
    for (AudioSource* note : pipeAudioSources) note->stop();
    // Hiding comes last, since closing the organ would cut the fade short.
    if (hidePuzzle) HidePuzzle();
}

Sequence OrganPuzzleController::PuzzleCorrect(bool waiting) {
    rewarding_ = true;
    StopLoopingNotes();
    puzzleFinished = true;
    // Recorded before the show, so leaving in the middle does not lose the solution; a later
    // onCreate() finds it.
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kOrganPuzzle);
    OwlInteract::OrganPuzzleSolved(object().scene());
    enableCollider(rightArrow, false);
    enableCollider(leftArrow, false);
    enableCollider(&object(), false);
    if (waiting)
        for (float t = 0; t < 1; t += kChordRate * Time::deltaTime()) co_await nextFrame();

    if (SceneObject* row = subPuzzles[static_cast<std::size_t>(currSubPuzzle.get())]) {
        // The target is fixed before the loop: each step starts from the row's current place, and
        // a target measured anew would keep running ahead of it.
        const Vec3 target = row->position() + kRowFlight;
        for (float t = 0; t < 1; t += Time::deltaTime()) {
            row->setPosition(Lerp(row->position(), target, t));
            co_await nextFrame();
        }
    }

    const Vec3 coverTarget = gemCover ? gemCover->localPosition() + kCoverSlide : Vec3{};
    // The gem's collider is live before the cover has moved, but rewarding_ still holds off the
    // taps that would take it.
    enableCollider(gem, true);
    startSequence(StopAllNotes(false));
    if (gem)
        if (auto* reveal = gem->getComponent<AudioSource>()) reveal->play();
    if (gemCover) {
        for (float t = 0; t < 1; t += Time::deltaTime()) {
            gemCover->setLocalPosition(Lerp(gemCover->localPosition(), coverTarget, t));
            co_await nextFrame();
        }
        gemCover->setLocalPosition(coverTarget);
    }
    // The organ can be solved without the gramophone, so the record may still be in the bar.
    if (inventoryInstance) inventoryInstance->RemoveItemFromInventory(kRecording);
    enableCollider(&object(), true);
    rewarding_ = false;
}

void OrganPuzzleController::onValidate(SceneCheck& check) const {
    // correctTunes and activePipes have kRows entries and are indexed by row, so a further row
    // would reach past them.
    if (subPuzzles.size() != kRows) check.problem("subPuzzles", "names " + std::to_string(subPuzzles.size()) + " rows, not 3");
    for (const Ref<SceneObject>& row : subPuzzles) {
        if (!row) {
            check.problem("subPuzzles", "names a row that is not in the scene");
            continue;
        }
        int right = 0;
        for (std::size_t k = 0; k < row->childCount(); ++k) {
            const SceneObject& pipe = row->child(k);
            if (!named(&pipe, "Pipe") || !pipe.getComponent<OrganPipe>() || !pipe.getComponent<AudioSource>())
                check.problem("subPuzzles", "'" + pipe.path() + "' is no pipe (a name with \"Pipe\", an OrganPipe and its note)");
            right += named(&pipe, "CORRECT") ? 1 : 0;
        }
        if (row->childCount() != kPipesPerRow) check.problem("subPuzzles", "'" + row->path() + "' has not five pipes");
        // With no right pipe a row could never count as solved, and neither could the organ.
        if (right != 1) check.problem("subPuzzles", "'" + row->path() + "' has not exactly one pipe named with \"CORRECT\"");
    }
    if (!leftArrow || !rightArrow || !arrowLeft || !arrowRight) check.problem("leftArrow", "the arrows and their sprites are needed");
    if (!gemCover) check.problem("gemCover", "names no cover");
    // The name is checked because onRelease() looks the gem up by it.
    if (!gem || gem->name() != "WaterGem" || !gem->getComponent<PickUpInPuzzle>())
        check.problem("gem", "must be the scene object \"WaterGem\" with a PickUpInPuzzle");
}

namespace {
const ComponentRegistration<OrganPuzzleController, PuzzleBG> registration{
    "OrganPuzzleController", [](FieldList<OrganPuzzleController>& f) {
        f.add("subPuzzles", &OrganPuzzleController::subPuzzles)
            .add("leftArrow", &OrganPuzzleController::leftArrow)
            .add("rightArrow", &OrganPuzzleController::rightArrow)
            .add("arrowLeft", &OrganPuzzleController::arrowLeft)
            .add("arrowRight", &OrganPuzzleController::arrowRight)
            .add("gemCover", &OrganPuzzleController::gemCover)
            .add("gem", &OrganPuzzleController::gem)
            .add("animatingSubPuzzles", &OrganPuzzleController::animatingSubPuzzles)
            .add("puzzleFinished", &OrganPuzzleController::puzzleFinished)
            .add("correctTunes", &OrganPuzzleController::correctTunes);
    }};
} // namespace

} // namespace tavi
