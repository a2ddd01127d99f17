#pragma once
// The final monument, a pentagon that turns once in about 333 s. The first
// five of its children named with "Hole" are its holes, each with its
// GemInsertInteract on child 0. When every hole holds its own gem,
// "GemsInsertedCorrectly" is saved, the holes' tappables retire and the
// inner pentagons light up, then the light shows. Solved before, the
// monument stands still, upright and lit, from the first frame.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <vector>

namespace tavi {

class GemInsertInteract;
class InnerPentagons;

class FinalPuzzle : public Component {
public:
    static constexpr int kHoles = 5;

    static inline ClassField<std::vector<Ref<SceneObject>>> gemHoles{};
    Ref<SceneObject> innerPentagonsObj;
    Ref<InnerPentagons> innerPentagonsScript;
    std::vector<Ref<GemInsertInteract>> holeInteractScripts;

    void CheckIfAllGemsCorrect();
    // Turns obj about the view axis, once in 1 / 0.003 s, for as long as it runs.
    static Sequence Rotate(SceneObject& obj);

    void validate(SceneCheck& check) const override;

protected:
    void start() override;
};

} // namespace tavi
