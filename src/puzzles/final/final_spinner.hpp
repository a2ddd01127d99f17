#pragma once
// One ring of the final dial; a finger turns it round the centre of the
// screen, and on release it snaps to its nearest mark in half a second.
// When the inner ring rests at 240° and the outer at 324.8° (each within
// 3°) the ending plays, once: the light grows, the screen goes dark while
// the music fades, the ceiling and opening eyes come with the heart
// monitor, and the game returns through the loading scene to the title,
// which rolls the final credits. Most state is shared by the two rings.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <vector>

namespace tavi {

class AudioSource;

class FinalSpinner : public Component {
public:
    static constexpr float kDateTolerance = 3;

    float startAngle = 0;
    float currAngle = 0;
    int numOfNumbers = 1;
    std::vector<float> numAngles;
    bool innerPuzzle = false;

    static inline ClassField<float> innerAngle{0};
    static inline ClassField<float> outerAngle{0};
    static inline ClassField<float> correctInnerAngle{240};
    static inline ClassField<float> correctOuterAngle{324.8f};
    static inline ClassField<Ref<SceneObject>> finalLight{};
    static inline ClassField<Ref<SceneObject>> black{};
    static inline ClassField<Ref<SceneObject>> eyesOpening{};
    static inline ClassField<Ref<SceneObject>> ceiling{};
    static inline ClassField<Ref<AudioSource>> bgSound{};
    static inline ClassField<Ref<AudioSource>> heartMonitor{};
    static inline ClassField<Ref<SceneObject>> circleIn{};
    static inline ClassField<Ref<SceneObject>> circleOut{};
    static inline ClassField<Ref<SceneObject>> letterIcon{};
    static inline ClassField<Ref<SceneObject>> menuIcon{};
    static inline ClassField<Ref<SceneObject>> puzzleBG{};
    static inline ClassField<bool> puzzleFinalized{false};

    // The snap to the nearest mark (the lower one on a tie, never round past
    // the last mark to 0°); then the date is checked.
    Sequence StickToNumber();
    // The ending, about 18 s.
    static Sequence LetThereBeLight();
    static bool DateCorrect();
    // The angle of the pointer about the centre of the screen, in degrees.
    static float FingerAngle();

    void validate(SceneCheck& check) const override;

protected:
    void awake() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

private:
    float rotation() const;
    void setRotation(float degrees);
};

} // namespace tavi
