#pragma once
// A portal: active from the start when its key is saved (or it needs none),
// or from the moment its puzzle opens it (showPortal). An active portal
// hums: two sources play the same loop half a clip apart, each fading out
// and back in around its own restart, so one is always at full volume.
// Its first child carries the PortalInteract that Tavi taps. The hum is
// captioned as it starts and again whenever Tavi comes within reach of the
// portal's glow, so a player who cannot hear it finds the open portals.

#include "progress/progress_key.hpp"

#include "platform/component.hpp"

#include <vector>

namespace tavi {

class Animator;
class AudioSource;

class PortalController : public Component {
public:
    static constexpr float kLoopFadeSeconds = 0.5f;
    static constexpr float kShowSeconds = 1;

    // Declared; the portal drives its own object's animator.
    Animator* portalAnimator = nullptr;
    // The progress key that opens the portal.
    ProgressKey puzzleToCompleteName;
    bool PuzzleNotNeeded = false;
    std::vector<AudioSource*> portalSources;
    float portalAudioLength = 0;
    float origVolume = 0;

    // Opens the portal before Tavi's eyes: it lights up, fades in and hums.
    // The caller also sets portalActivated on the portal's PortalInteract.
    void showPortal();

    void validate(SceneCheck& check) const override;

protected:
    void start() override;
    void update() override;

private:
    void startAmbientLoop();
    void captionHum();
    bool taviNear() const;
    void setAnimatorActive();
    Sequence StartSecondSource();
    Sequence LoopSource(AudioSource* source);
    Sequence FadeVolume(AudioSource* source, float from, float to);
    Sequence FadeIn();

    bool humming_ = false;
    bool taviWasNear_ = false;
};

} // namespace tavi
