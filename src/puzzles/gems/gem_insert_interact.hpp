#pragma once
// A hole of the final monument: it wants one gem, holeCorrectGemName, which
// also names its key ("GemInserted" + the name). After every insertion the
// monument checks whether every hole holds its own gem.

#include "puzzles/gems/gem_hole.hpp"

namespace tavi {

class FinalPuzzle;

class GemInsertInteract : public GemHole {
public:
    std::string holeCorrectGemName;
    bool correctGemInserted = false;
    // The monument, which carries the FinalPuzzle.
    Ref<SceneObject> rotatingPentagon;
    Ref<FinalPuzzle> finalPuzzleScript;

    // Retires the tappable: its highlight fades, then the component goes, so
    // the gem can no longer be taken out. The argument is not used.
    Sequence FinalizeInteract(bool anim);

protected:
    std::string holeKey() const override;
    void onGemIn(bool restored) override;
    void onGemOut() override;
    void onValidate(SceneCheck& check) const override;
};

} // namespace tavi
