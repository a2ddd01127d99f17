#pragma once
// The final dial's close-up: its two rings take the finger themselves, so a
// release that ends a turn never closes it; once the ending has begun it
// takes no tap at all and cannot be closed.

#include "interaction/puzzle_bg.hpp"

namespace tavi {

class FinalDialBG : public PuzzleBG {
protected:
    bool acceptsTaps() const override;
    bool onRelease(const std::vector<SceneObject*>& hits) override;
    void onFrame() override;
    void onValidate(SceneCheck& check) const override;

private:
    bool pressedOnRing_ = false;
};

} // namespace tavi
