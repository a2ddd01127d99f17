#pragma once
// The dial of the spinner close-up. A finger turns it about the screen's
// centre; let go, it clicks, reads the symbol it was let go at and swings
// back to rest through the angle it was turned. Symbol i lies at
// keyAngles[i] (45° apart from 45°); a release within 15° of one enters it
// and lights the next of the five dots ("dotIndicators", turned with the
// dial). Five entries reading the code spin the dial away, open the crystal
// portal, save "SpinnerPuzzle" and take the bucket and the roses from the
// bar; any other five clear the dots.
//
// The dial's object carries its collider (its name holds "Front", which is
// how the overlay tells a turn from a tap on the background) and its click.

#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <array>
#include <optional>

namespace tavi {

class AudioSource;
class Inventory;

class SpinnerController : public Component {
public:
    static constexpr int kSymbols = 7;
    static constexpr int kEntries = 5;
    // Degrees: how near a symbol the dial must be let go to enter it.
    static constexpr float kReach = 15;

    Ref<SceneObject> puzzleBG;
    Ref<SceneObject> crystalPortal;
    Ref<SceneObject> portalInteract;
    Ref<SceneObject> dotIndicators;
    float currAngle = 0;
    float startAngle = 0;
    std::array<int, kSymbols> keyAngles{45, 90, 135, 180, 225, 270, 315};
    std::array<int, kEntries> correctSequence{1, 0, 6, 2, 5};
    std::array<int, kEntries> currentSequence{-1, -1, -1, -1, -1};
    int currentSymbol = 0;
    AudioSource* clickSound = nullptr;
    Inventory* inventoryInstance = nullptr;

    // The symbol a dial at rest turned to this angle (degrees, any value)
    // selects, or none near 0° and between symbols.
    std::optional<int> SymbolAt(float angle) const;
    void detectSymbol();
    void registerPush(int i);
    void TurnOnNextIndicator();
    void TurnOffIndicators();
    // The code is in: the dial spins away and takes no more turns.
    bool Solving() const { return solving_; }

protected:
    void start() override;
    void onEnable() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    void validate(SceneCheck& check) const override;

private:
    Sequence RotateBack();
    Sequence FadeTo(float from, float to, int dot);
    Sequence PuzzleSolved();
    void turnTo(float angle);
    void showDot(int dot, float alpha);

    bool solving_ = false;
    // The rotation last given to the dial, not wrapped.
    float turned_ = 0;
    SequenceId rotateBack_ = 0;
    std::array<SequenceId, kEntries> dotFades_{};
};

} // namespace tavi
