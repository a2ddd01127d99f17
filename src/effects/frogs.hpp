#pragma once
// The frogs by the water. Now and then one of them blinks; when Tavi walks
// up to the group they croak their tune, one frog after another, each with
// its own croak, puffing its throat as it sings. The tune plays once a
// visit to the group: again only after Tavi has been away from frogDot.
// Every child of the group is a frog with an Animator (triggers "quack",
// "oneBlink", "twoBlinks") and an AudioSource; the tune needs four.

#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <array>
#include <vector>

namespace tavi {

class Animator;
class AudioSource;

class Frogs : public Component {
public:
    static constexpr float kNear = 3;
    static constexpr std::array<int, 8> kTune{0, 3, 2, 2, 1, 1, 1, 2};
    // Seconds after each croak of the tune.
    static constexpr std::array<float, 8> kWaits{1, 1, 0.5f, 1, 0.5f, 0.5f, 1, 0.5f};
    // Fixed steps between blinks: quackTime + 1, quackTime drawn from [28, 43).
    static constexpr int kBlinkMin = 28;
    static constexpr int kBlinkEnd = 43;
    static constexpr float kTwoBlinksBelow = 0.3f;

    Ref<SceneObject> frogDot;
    std::vector<Animator*> frogs;
    std::vector<AudioSource*> frogAudioSources;
    bool animating = false;
    std::array<int, 8> animationOrder = kTune;
    bool taviLeft = true;
    int frameCounter = 0;
    int quackTime = 0;

    void startAnimation();

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void validate(SceneCheck& check) const override;

private:
    Sequence Croak();
};

} // namespace tavi
