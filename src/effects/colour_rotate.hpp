#pragma once
// A coloured 2D light that comes on with a sound when Tavi is near and goes
// off with another when she leaves; only one such light comes on at a time.
// While it lives it turns its colour one channel at a time (G, B, R, ...)
// between a darker and a lighter value.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

#include <cstdint>
#include <memory>

namespace tavi {

class AudioClip;
class AudioSource;
class Light2D;

enum class ColourComponent { R, G, B };

class ColourRotate : public Component {
public:
    // Nearer than kNear she lights it, beyond kFar she puts it out; in
    // between it stays as it is.
    static constexpr float kNear = 17;
    static constexpr float kFar = 18;
    static constexpr float kOnIntensity = 0.64f;
    static constexpr float kColourRate = 0.3f;
    static constexpr float kIntensityRate = 2;

    // One light of this kind is on or coming on.
    static inline ClassField<bool> someLightActive{false};

    Light2D* lightComponent = nullptr;
    AudioSource* lightReveal = nullptr;
    int colourDark = 210;
    int colourLight = 243;
    int currColour = 210;
    ColourComponent currComponent = ColourComponent::G;
    bool colourChanging = false;
    bool intensityDown = true;
    std::shared_ptr<const AudioClip> lightRevealSound;
    std::shared_ptr<const AudioClip> lightHideSound;

protected:
    void start() override;
    void update() override;

private:
    Sequence ColourStep();
    Sequence ChangeIntensity(float from, float to);
    void startIntensityChange(float from, float to);

    SequenceId intensityChange_ = 0;
};

} // namespace tavi
