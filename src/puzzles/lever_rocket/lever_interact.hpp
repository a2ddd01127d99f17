#pragma once
// One lever of the observatory, a tappable in the world (no close-up). A
// pull moves the handle up or down, its sphere the other way, and records
// the lever's letter with the rocket: upper case when the handle was up
// before the pull, lower case when it was down. Its place is saved.

#include "interaction/interact.hpp"

#include "platform/audio/audio_clip.hpp"
#include "platform/ref.hpp"

#include <string>

namespace tavi {

class AudioSource;

class LeverInteract : public Interact {
public:
    // The handle; carries the pull's audio source.
    Ref<SceneObject> lever;
    AudioSource* leverPull = nullptr;
    Ref<SceneObject> sphere;
    AudioClipRef leverSoundA;
    AudioClipRef leverSoundB;
    bool leverAnimating = false;
    // Every handle stands up in the scene.
    bool leverUp = true;
    bool sphereAnimating = false;
    // One letter; its case is rewritten at each pull.
    std::string leverCode;
    int leverID = 0;

    void Pull();

protected:
    void onFirstFrame() override;
    void onValidate(SceneCheck& check) const override;
    // The release of a press that began on the lever.
    void onPointerUp() override;

private:
    Sequence AnimateLever();
    Sequence AnimateSphere();
    void SaveLeverPos();
};

} // namespace tavi
