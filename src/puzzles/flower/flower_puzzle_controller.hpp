#pragma once
// The flower's close-up ("FlowerBG"): five dots on a flower, each with its
// triangles. A press on a triangle lights it with a click; let go over the
// same triangle it steps its dot ("Up" back, "Down" on) with another click,
// let go elsewhere it only dims. A release on the flower ("FlowerPuzzle")
// does nothing, on the background ("FlowerPuzzleBG") it closes the
// close-up. When the dots, in the order of dotContainer's children, show
// the colours of correctDots, every triangle glows, and a second later the
// flower portal opens, "FlowerPuzzle" is saved and the close-up closes.

#include "interaction/puzzle_bg.hpp"

#include "platform/ref.hpp"

#include <array>
#include <string>
#include <vector>

namespace tavi {

class AudioSource;

class FlowerPuzzleController : public PuzzleBG {
public:
    static constexpr std::size_t kDots = 5;
    static constexpr double kGlowSeconds = 1;

    Ref<SceneObject> dotContainer;
    Ref<SceneObject> portal;
    Ref<SceneObject> flowerPuzzleInteract;
    std::array<std::string, kDots> correctDots{"B", "E", "E", "A", "C"};
    bool flowerPuzzleCompleted = false;
    AudioSource* clickSound = nullptr;
    std::vector<Ref<SceneObject>> triangles;
    Ref<SceneObject> selectedTriangle;

    bool AllDotsCorrect() const;

protected:
    void onFirstFrame() override;
    void onOpen() override;
    bool acceptsTaps() const override { return !flowerPuzzleCompleted; }
    bool onRelease(const std::vector<SceneObject*>& hits) override;
    void onFrame() override;
    void onValidate(SceneCheck& check) const override;

private:
    Sequence FinalizePuzzle();
    void click();
};

} // namespace tavi
