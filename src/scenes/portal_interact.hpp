#pragma once
// The tappable of a portal, on the portal's first child. Tapped near Tavi,
// an active portal fades the screen and its hum, saves where she stands and
// travels through the loading scene; an inactive one opens its overlay,
// which shows what it waits for.

#include "interaction/interact.hpp"

#include "platform/ref.hpp"

namespace tavi {

class AudioSource;

class PortalInteract : public Interact {
public:
    // The build index of the loading scene every journey goes through.
    static constexpr int kLoadingScene = 4;
    static constexpr float kLeaveSeconds = 0.5f;

    Ref<SceneObject> puzzleBG;
    bool portalActivated = false;
    int destinationSceneNumber = 0;
    int currSceneNumber = 0;
    AudioSource* portalSound = nullptr;
    AudioSource* portalSound2 = nullptr;

    void TeleportTavi();
    HotspotKind hotspotKind() const override { return HotspotKind::Arrow; }

protected:
    void onFirstFrame() override;
    void onTap() override { TeleportTavi(); }
    void onValidate(SceneCheck& check) const override;

private:
    Sequence Leave();
};

} // namespace tavi
