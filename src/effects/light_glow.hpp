#pragma once
// Shows a 2D light where unlit art would not: every sprite on this object and
// among its children (the glass of a lantern, the pool of light on the
// ground, the glow of the final light) takes the light's colour, and an alpha
// that follows its intensity, so a light that turns its colour or comes on is
// seen doing it. The light's pale colour is shown `saturation` times as far
// from white, since a pale tint over pale art would hardly show. The object
// may also grow with the light, up to `grownScale` times its own size.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <vector>

namespace tavi {

class Light2D;
class SpriteRenderer;

class LightGlow : public Component {
public:
    // The light shown; the one on this object when not set.
    Ref<Light2D> light;
    // The sprites' alpha at intensity 1 (they stay at most opaque).
    float alphaAtFullIntensity = 1;
    float saturation = 1;
    float grownScale = 1;

    void validate(SceneCheck& check) const override;

protected:
    void start() override;
    void lateUpdate() override;

private:
    Light2D* light_ = nullptr;
    std::vector<SpriteRenderer*> glows_;
    std::vector<float> alphas_;
    Vec3 ownScale_{1, 1, 1};
};

} // namespace tavi
