#pragma once
// The lake's water layer sways without end: 2 units to the right, back to
// the left, each swing about 2 s, so the ripples seem to move under the
// shore and the leaves.

#include "platform/component.hpp"

namespace tavi {

class LakeController : public Component {
public:
    static constexpr float kSwing = 2;
    static constexpr float kRate = 0.5f;
    static constexpr float kArrived = 0.1f;

    bool animationFinished = true;
    bool animatingRight = true;

protected:
    void update() override;

private:
    Sequence Sway();
};

} // namespace tavi
