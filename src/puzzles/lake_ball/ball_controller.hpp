#pragma once
// The ball in the lake's close-up. A drag pushes it towards one side: once
// the finger leaves the square around the close-up's centre, the ball snaps
// against that side, the side's dot lights with its sound and the push is
// recorded. Letting go brings it back and dims the dots. When the last eight
// pushes read correctPushes the stream in the world dries, the panel makes a
// full turn, the crossing is restored, the lily leaves grow and
// "BallPuzzle" is saved.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <array>
#include <string>

namespace tavi {

class InvisibleTiles;
class LillyLeafAnimator;
class WaterRock;

class BallController : public Component {
public:
    // The pointer's square around the close-up's centre, and the snap.
    static constexpr float kSquareHalf = 6.5f;
    static constexpr float kSnap = 2.2f;
    // How far the ball must go along an axis for a drag to choose it.
    static constexpr float kDeadZone = 0.3f;
    static constexpr float kTurnSeconds = 5;
    static constexpr std::size_t kLeft = 0, kRight = 1, kUp = 2, kDown = 3;

    Ref<InvisibleTiles> surfaceTiles;
    Ref<LillyLeafAnimator> LillyLeaves;
    // The panel that holds the ball and the dots; it turns on success.
    Ref<SceneObject> ballPuzzle;
    // Left, right, up, down.
    std::array<Ref<SceneObject>, 4> dots;
    Ref<WaterRock> waterRock;
    Ref<SceneObject> waterRockInteract;
    // The close-up: the panel's parent, taken on the first frame.
    Ref<SceneObject> puzzleBG;
    bool draggingLeft = false;
    bool draggingRight = false;
    bool draggingUp = false;
    bool draggingDown = false;
    bool dragNotRegistered = true;
    float mouseXPositionFromCentre = 0;
    float mouseYPositionFromCentre = 0;
    std::string correctPushes = "LDUURRRU";
    // The last pushes, oldest first, at most as many as correctPushes.
    std::string currentPushes;
    // Read by the tappable and the close-up; reloaded from the store when the
    // scene is made, so a new game never inherits an old solution.
    static inline ClassField<bool> puzzleSolved{false};
    Vec3 dragStartMouseToBallDist;

    // One step of the drag at the pointer's world point.
    void DragStep(Vec3 pointer);
    // "L", "R", "U" or "D".
    void RegisterPush(char side);
    void LightUpDot(char side);
    void MakeSound(SceneObject& dot);
    Sequence FadeTo(float val, Ref<SceneObject> obj);
    Sequence RotateAndHide();

    void validate(SceneCheck& check) const override;

protected:
    void awake() override;
    void start() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

private:
    void placeAt(Vec2 local);
    Vec3 localPosition() const;
};

} // namespace tavi
