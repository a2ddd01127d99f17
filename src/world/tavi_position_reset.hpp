#pragma once
// When a scene opens, puts Tavi back at the scene's start if the place she
// was saved at lies where she cannot have got to yet: north of the tree
// stone (y above 90) before its puzzle, east of the lake (x above -37.5)
// before the ball puzzle. A quit on the far side of a barrier, say while a
// solution's reward was still playing, never strands her there.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

namespace tavi {

class TaviController;

class TaviPositionReset : public Component {
public:
    static constexpr float kBeyondTreeStoneY = 90;
    static constexpr float kBeyondLakeX = -37.5f;

    Vec3 tavisOriginalPosition;
    Ref<TaviController> Tavi;

    // Whether a saved position lies beyond a barrier whose puzzle is unsolved.
    static bool BeyondUnsolvedBarrier(Vec3 position);

protected:
    // On the first frame, so that Tavi has restored her saved place, wherever
    // she stands in the scene's order.
    void start() override;
};

} // namespace tavi
