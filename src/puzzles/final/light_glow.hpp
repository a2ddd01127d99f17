#pragma once
// A sprite that shows a 2D light: its alpha follows the light's intensity
// (full at fullIntensity), it grows with it up to grownScale times its own
// size, and it takes the light's colour. The light itself only tints lit
// sprites; this is how the close-up sees it grow and fade.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

namespace tavi {

class Light2D;
class SpriteRenderer;

class LightGlow : public Component {
public:
    Ref<Light2D> light;
    float fullIntensity = 1;
    float grownScale = 1;

    void validate(SceneCheck& check) const override;

protected:
    void start() override;
    void lateUpdate() override;

private:
    SpriteRenderer* sprite_ = nullptr;
    Vec3 ownScale_{1, 1, 1};
};

} // namespace tavi
