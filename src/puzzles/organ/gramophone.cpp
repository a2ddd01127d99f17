/*
 * Waits for the record to be dragged from the inventory bar to the gramophone, then plays and
 * stops it on taps. update() runs the drop: a drag within reach arms it, and the next release
 * shows the record, starts the music and stores the fact in the game's progress, from which
 * start() restores it later. From then on update() is idle and ToggleRecord() takes over. Both go
 * through playRecord() for sound, caption and journal, and through turnTop() for the arm.
 */
#include "puzzles/organ/gramophone.hpp"

#include "interaction/interaction_controller.hpp"
#include "journal/journal_clue.hpp"
#include "settings/captions.hpp"
#include "interaction/inventory.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {

namespace {
constexpr const char* kRecording = "Recording";
// The arm's progress grows by 3 a second, so a full swing lasts about a third of a second.
constexpr float kTurnRate = 3;
} // namespace

void Gramophone::start() {
    if (SceneObject* bar = object().scene().find("Inventory")) inventoryInstance = bar->getComponent<Inventory>();
    gramophoneRenderer = object().getComponent<SpriteRenderer>();
    recordSound = object().getComponent<AudioSource>();
    // Restoring shows the record and its sleeve without playing anything: the music waits for a
    // tap.
    if (GameProgressRecord::GetInt(ProgressKeys::kRecordInserted) == ProgressKeys::kCompleted) {
        showRecord();
        recordInserted = true;
    }
}

void Gramophone::showRecord() {
    if (recordRenderer) recordRenderer->setEnabled(true);
    if (sleeve) sleeve->setActive(true);
}

void Gramophone::update() {
    if (recordInserted || !inventoryInstance) return;
    // The release is tested before the reach below, so it counts only if an earlier frame armed
    // it; by the release frame the bar may no longer report a drag.
    if (prepareForMouseUp && Input::getMouseButtonUp(0)) {
        turnTop(false);
        prepareForMouseUp = false;
        showRecord();
        inventoryInstance->RemoveItemFromInventory(kRecording);
        playRecord();
        GameProgressRecord::SetInt(ProgressKeys::kRecordInserted, ProgressKeys::kCompleted);
        recordInserted = true;
        return;
    }
    // Once in reach, the next release puts the record on, wherever it is let go.
    if (inventoryInstance->IsUserDraggingSprite(kRecording) &&
        Distance(object().position().xy(), inventoryInstance->GetDraggedItemPosition().xy()) < kReach)
        prepareForMouseUp = true;
}

void Gramophone::ToggleRecord() {
    // The one-frame lock frees Tavi at the frame's end: inside the open room
    // it would undo the room's own lock.
    if (!InteractionController::IsTaviInteracting()) InteractionController::SetTaviInteractingTemporarily();
    if (!recordInserted || !recordSound) return;
    if (recordSound->isPlaying()) {
        turnTop(true);
        recordSound->stop();
        Captions::hide(&object());
    } else {
        turnTop(false);
        playRecord();
    }
}

void Gramophone::playRecord() {
    if (!recordSound) return;
    recordSound->play();
    // Without a clip there is no length to follow, so the caption falls back to kSeconds.
    const float length = recordSound->clip() ? recordSound->clip()->length() : Captions::kSeconds;
    if (!melodyCaption.empty()) Captions::show(melodyCaption, &object(), length);
    if (auto* clue = object().getComponent<JournalClue>()) clue->See();
}

void Gramophone::PutTopUp() {
    // A swing still running would overwrite the pose on its next frame, so it is stopped first.
    stopSequence(turning_);
    if (top) top->setLocalEulerAngles(kTopUp);
}

void Gramophone::turnTop(bool rotateUp) {
    stopSequence(turning_);
    turning_ = startSequence(RotateTop(rotateUp));
}

Sequence Gramophone::RotateTop(bool rotateUp) {
    if (!top) co_return;
    // Starting from the arm's present angles lets a swing that was cut short turn back without a
    // jump. Between the two poses only the third angle differs, 312 against 360: halfway, at t =
    // 0.5, it stands at 336.
    const Vec3 from = top->localEulerAngles();
    const Vec3 to = rotateUp ? kTopUp : kTopDown;
    for (float t = 0; t < 1; t += kTurnRate * Time::deltaTime()) {
        top->setLocalEulerAngles(Lerp(from, to, t));
        co_await nextFrame();
    }
    top->setLocalEulerAngles(to);
}

void Gramophone::validate(SceneCheck& check) const {
    if (!recordRenderer) check.problem("recordRenderer", "names no record to show on the turntable");
    if (!top) check.problem("top", "names no tone arm");
    if (!object().getComponent<AudioSource>()) check.problem("", "the record's music needs an AudioSource on the gramophone");
}

namespace {
const ComponentRegistration<Gramophone> registration{"Gramophone", [](FieldList<Gramophone>& f) {
    f.add("recordRenderer", &Gramophone::recordRenderer)
        .add("sleeve", &Gramophone::sleeve)
        .add("melodyCaption", &Gramophone::melodyCaption)
        .add("top", &Gramophone::top)
        .add("recordInserted", &Gramophone::recordInserted)
        .add("prepareForMouseUp", &Gramophone::prepareForMouseUp);
}};
} // namespace

} // namespace tavi
