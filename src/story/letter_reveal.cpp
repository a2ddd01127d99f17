#include "story/letter_reveal.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "settings/captions.hpp"
#include "story/menu_rows.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

#include <cmath>

namespace tavi {
namespace {

constexpr Rgba kClear{1, 1, 1, 0};
constexpr Rgba kOpaque{1, 1, 1, 1};
// About 1.4 s.
constexpr float kFadeRate = 0.7f;
constexpr double kWobbleDelay = 1;
// A fixed number of frames: 59 at the fixed step of 0.02 s.
constexpr float kWobbleRate = 0.85f;
constexpr float kWobbleDegrees = 8;
constexpr float kWobbleSpeed = 15;

void setRotation(SceneObject& o, float degrees) { o.setLocalEulerAngles({0, 0, degrees}); }

} // namespace

// Taken at creation rather than on the first frame, so a reveal in the
// scene's first frame finds them.
void LetterReveal::awake() {
    letter = object().getComponent<Image>();
    letterTransform = object().getComponent<RectTransform>();
    letterRevealAudio = object().getComponent<AudioSource>();
}

void LetterReveal::start() {
    if (GameProgressRecord::GetInt(ProgressKeys::kLetterRevealing) == 1) {
        RevealLetterIcon();
    } else if (GameProgressRecord::HasKey(ProgressKeys::kMostRecentLetterSeen) &&
               GameProgressRecord::GetInt(ProgressKeys::kMostRecentLetterSeen) != 0) {
        object().setActive(false);
    } else {
        letter->color = kOpaque;
        startSequence(Wobble());
    }
}

void LetterReveal::RevealLetterIcon() {
    if (!object().activeSelf()) {
        object().setActive(true);
        letter->color = kClear;
    }
    // One reveal at a time: a second letter in the same moment (a death
    // letter bringing its grandparent's) starts the wait again.
    stopAllSequences();
    setRotation(letterTransform->object(), 0);
    startSequence(Reveal());
}

Sequence LetterReveal::Reveal() {
    GameProgressRecord::SetInt(ProgressKeys::kLetterRevealing, 1);
    co_await seconds(kRevealWait);
    GameProgressRecord::SetInt(ProgressKeys::kLetterRevealing, 0);
    if (letterRevealAudio) letterRevealAudio->play();
    // The icon is on the screen's canvas, so the caption takes the strip.
    Captions::show("✉ " + Captions::row(MenuRows::kCaptionLetter));
    for (float t = 0; t < 1; t += kFadeRate * Time::deltaTime()) {
        letter->color = Lerp(kClear, kOpaque, t);
        co_await nextFrame();
    }
    letter->color = kOpaque;
    co_await Wobble();
}

Sequence LetterReveal::Wobble() {
    co_await seconds(kWobbleDelay);
    for (float t = 0; t < 1; t += kWobbleRate * Time::fixedDeltaTime()) {
        setRotation(letterTransform->object(), kWobbleDegrees * std::cos(kWobbleSpeed * Time::time()));
        co_await nextFrame();
    }
    setRotation(letterTransform->object(), 0);
}

void LetterReveal::validate(SceneCheck& check) const {
    if (!object().getComponent<Image>() || !object().getComponent<RectTransform>())
        check.problem("", "the letter icon is a UI Image");
    if (!object().getComponent<AudioSource>()) check.problem("", "the letter icon needs an AudioSource, its reveal sound");
}

namespace {
const ComponentRegistration<LetterReveal> registration{"LetterReveal"};
} // namespace

} // namespace tavi
