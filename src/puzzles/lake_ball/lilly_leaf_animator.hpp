#pragma once
// The lily leaves on the lake crossing: hidden (scale 0) until the ball
// puzzle is solved, then they grow one after another, a second apart, while
// a melody plays that fades out over its last second. On later visits they
// are there from the start, without the melody.

#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <vector>

namespace tavi {

class AudioSource;

class LillyLeafAnimator : public Component {
public:
    static constexpr float kGrowSeconds = 1;
    static constexpr float kBetweenLeaves = 1;
    static constexpr float kMelodyFade = 1;

    // In the order they appear.
    std::vector<Ref<SceneObject>> lillyLeaves;
    AudioSource* melodySource = nullptr;

    void AnimateLeaves();

    void validate(SceneCheck& check) const override;

protected:
    void start() override;

private:
    Sequence PlayMelody();
    Sequence GrowLeaves();
    Sequence Grow(Ref<SceneObject> leaf);
};

} // namespace tavi
