#pragma once
// The post box's tappable: a tap opens the letters overlay on the newest
// letter (or the one last shown) and marks the mail as read.

#include "interaction/interact.hpp"

#include "platform/ref.hpp"

namespace tavi {

class PostBoxInteract : public Interact {
public:
    // The letters overlay.
    Ref<SceneObject> puzzleBG;

protected:
    void onTap() override;
    void onValidate(SceneCheck& check) const override;
};

} // namespace tavi
