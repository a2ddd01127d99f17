#pragma once
// The tree stone's face as the world shows it: each child is a dot, white or
// black as the close-up's dot in the same place is, so the stone shows what
// the player turned.

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/sprite.hpp"

namespace tavi {

class StoneFace : public Component {
public:
    // The close-up's face ("StonePuzzle"), whose children are the dots.
    Ref<SceneObject> closeUpFace;
    SpriteRef whiteDot;
    SpriteRef blackDot;

    void validate(SceneCheck& check) const override;

protected:
    void update() override;
};

} // namespace tavi
