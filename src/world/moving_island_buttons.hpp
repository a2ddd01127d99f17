#pragma once
// One of the ferry's four arrows inside the mover overlay. Dark and inert
// until the mover puzzle is solved; then a press whitens it, a release
// fades it back and, unless the finger slid off first, closes the overlay
// and sends the ferry along the arrow if that way leads from its dock (a
// star: the centre to each outer dock and back).

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

namespace tavi {

class AudioSource;
class Collider2D;
class IslandMover;
class MoverPuzzleBG;
class SpriteRenderer;

class MovingIslandButtons : public Component {
public:
    static constexpr Rgba kGrey{0.4254515f, 0.367791f, 0.5377358f, 1};
    static constexpr Rgba kWhite{1, 1, 1, 1};
    enum Direction { Down = 0, Left = 1, Up = 2, Right = 3 };

    Ref<SceneObject> tileIsland;
    int direction = Down;
    SpriteRenderer* arrowRenderer = nullptr;
    Ref<SceneObject> puzzleBG;
    Collider2D* arrowCollider = nullptr;
    Ref<MoverPuzzleBG> moverPuzzleBGCode;
    // The current press must not move the ferry.
    bool cancelClick = true;
    Ref<IslandMover> moverScript;
    bool puzzleCompleted = false;

    void PressButtonDown();
    void PressButtonUp();

protected:
    void awake() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerExit() override;
    void validate(SceneCheck& check) const override;

private:
    Sequence Reveal();
    Sequence Whiten();
    Sequence FadeBack();
    void fadeBack();
    void act();
    bool revealing_ = false;
    SequenceId whitening_{};
};

} // namespace tavi
