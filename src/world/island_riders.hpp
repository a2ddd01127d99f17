#pragma once
// Carries Tavi along with a moving island while she stands on its tiles:
// the island moves only itself, and everything else on it is its child.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class IslandMover;
class Tilemap;

class IslandRiders : public Component {
protected:
    void start() override;
    void lateUpdate() override;
    void validate(SceneCheck& check) const override;

private:
    IslandMover* mover_ = nullptr;
    Tilemap* tiles_ = nullptr;
    Vec3 last_;
    bool wasMoving_ = false;
};

} // namespace tavi
