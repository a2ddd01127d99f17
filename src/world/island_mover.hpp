#pragma once
// The ferry of the Crossroads: an island that glides between a central dock
// and four outer ones in 4 s, the interaction lock held meanwhile. When the
// scene opens its dock is derived from the surface Tavi stands on, so it is
// always where she left it; a place that is not valid puts her beside the
// ferry's control post instead.
//
// It moves only itself and its shadow; what rides on it (its tiles, its
// outline, the control post) are its children, and Tavi is carried by
// IslandRiders.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

namespace tavi {

class AudioSource;
class TaviController;

enum class CurrentIsland { BOTTOM = 0, LEFT = 1, RIGHT = 2, TOP = 3, CENTRAL = 4, FINAL = 5, NONE = 6 };

class IslandMover : public Component {
public:
    static constexpr float kSideStep = 37.5f;
    static constexpr float kUpStep = 31.2f;

    // Tavi is put beside it (3 right, 5 below) when her place is not valid.
    Ref<SceneObject> islandController;
    Ref<TaviController> Tavi;
    // Plays when the island docks.
    Ref<AudioSource> islandCollisionSource;
    bool islandMoving = false;
    CurrentIsland islandDockedTo = CurrentIsland::CENTRAL;
    // Seconds per move.
    int speed = 4;
    // Pause events that come before the first frame save nothing.
    bool gameJustResumed = true;
    Ref<SceneObject> islandShadow;

    // Where the island's object stands at that dock; CENTRAL and the values
    // without a dock: the origin.
    static Vec3 DockPosition(CurrentIsland dock);

    void MoveIslandLeft();
    void MoveIslandRight();
    void MoveIslandUp();
    void MoveIslandDown();
    // Back to CENTRAL from an outer dock; nothing from anywhere else.
    void MoveIslandMiddle();
    // Records the dock and saves it.
    void SetIslandDockedTo(CurrentIsland dockedIsland);

protected:
    void start() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void validate(SceneCheck& check) const override;

private:
    Sequence Move(Vec3 offset, float divider, bool justTurning, CurrentIsland headingTowards);
    void placeShadow(Vec3 at);
    void saveTransport();
};

} // namespace tavi
