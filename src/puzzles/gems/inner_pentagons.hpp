#pragma once
// The pentagons inside the final monument, its children: each has a sprite,
// hidden until the monument is solved, and a sound. They light one after
// another, then the light at the end of the tunnel shows.

#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <vector>

namespace tavi {

class InnerPentagons : public Component {
public:
    static constexpr double kBetweenPentagons = 0.2;

    std::vector<SceneObject*> pentagons;
    // Inactive until the monument is solved.
    Ref<SceneObject> lightAtTheEndOfATunnel;

    // With anim, one pentagon every 0.2 s of real time, each with its sound;
    // without, all at once and silently.
    Sequence RevealPentagons(bool anim);

    void validate(SceneCheck& check) const override;

protected:
    void awake() override;
};

} // namespace tavi
