#pragma once
// Shows a 2D light where unlit art would not: every sprite among the light's
// children (the glass of its lantern, the pool of light on the ground) takes
// the light's colour, and an alpha that follows its intensity, so a light
// that turns its colour or comes on is seen doing it. The light's pale
// colour is shown `saturation` times as far from white, since a pale tint
// over pale art would hardly show.

#include "platform/component.hpp"

#include <vector>

namespace tavi {

class Light2D;
class SpriteRenderer;

class LightGlow : public Component {
public:
    // The sprites' alpha at intensity 1 (they stay at most opaque).
    float alphaAtFullIntensity = 1;
    float saturation = 1;

protected:
    void start() override;
    void lateUpdate() override;

private:
    Light2D* light_ = nullptr;
    std::vector<SpriteRenderer*> glows_;
    std::vector<float> alphas_;
};

} // namespace tavi
