#pragma once
// The spider of the fox island. It rests a few frames, then scuttles to a
// spot up to 20 units away that lies on the island's tiles and can be
// reached in a straight line, facing where it goes. Tavi catches it with a
// tap (a pick-up on its child).

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class Animator;
class SpriteRenderer;

class SpiderController : public Component {
public:
    static constexpr float kReach = 20;
    static constexpr int kCandidates = 5;
    // Targets stay south of this (world y).
    static constexpr float kNorthLimit = 88;
    static constexpr float kArrived = 0.4f;
    static constexpr float kSpeed = 15;

    bool spiderMoving = false;
    Vec3 newSpiderPosition;
    int frameCounter = 0;
    SpriteRenderer* spriteSpider = nullptr;
    Animator* anim = nullptr;

    // A target for the next walk: the first of up to five random spots that
    // passes, or where the spider stands.
    void ChooseNewPosition();

protected:
    void start() override;
    void update() override;

private:
    Sequence MoveSpider();
};

} // namespace tavi
