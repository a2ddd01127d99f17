#pragma once
// The small "no" that answers a tap Tavi cannot follow (scenery, a forbidden
// region, no way there): a grey ring with a stroke through it that widens
// and fades where the tap landed, then hides itself. Walking is untouched.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class SpriteRenderer;

class NoRipple : public Component {
public:
    static constexpr float kSeconds = 0.6f;

    // Shows the ripple at the tapped point, restarting one under way.
    void Show(Vec2 at);

protected:
    void awake() override;
    void update() override;

private:
    SpriteRenderer* sprite_ = nullptr;
    Vec3 restScale_{1, 1, 1};
    float age_ = 0;
};

} // namespace tavi
