#pragma once
// A ball on the air box's hexagon. Dragged, it runs along the figure's lines
// into a free neighbouring node (the rules of each node are in DragStep);
// released, it settles on the nearest node, takes that node ("Occupied")
// and saves where it lies. Its object name is "Ball" and the name of the
// node it belongs on.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <array>
#include <string>

namespace tavi {

class AirBallController : public Component {
public:
    static constexpr const char* kOccupied = "Occupied";
    static constexpr const char* kFree = "Untagged";
    // tan 30 degrees: the slope of the hexagon's slanted sides.
    static constexpr float kSideSlope = 0.57735026f;
    // How far to the side of "Top" or "Bottom" the finger goes before the
    // ball runs down a side instead of along the middle line.
    static constexpr float kSideStart = 0.05f;

    Ref<SceneObject> middleIndicator, topIndicator, leftTopIndicator, leftBottomIndicator, rightTopIndicator,
        rightBottomIndicator, bottomIndicator;
    // Middle, top, left top, left bottom, right top, right bottom, bottom.
    std::array<Ref<SceneObject>, 7> indicators;
    Vec3 mousePos;
    // The node the ball last settled on or snapped into.
    std::string territory;
    Ref<SceneObject> closestIndicator;
    int ballID = 0;

    // Frees the node held, takes the nearest one and returns it.
    SceneObject* GetClosestIndicator();
    void SaveBallPos();
    bool IsInRightPlace() const;
    // One step of a drag with the pointer at that world point.
    void DragStep(Vec3 pointer);
    // The end of a drag: the ball settles on the nearest node and is saved.
    void Settle();
    // Puts the ball where it was saved, if it was.
    void RestoreBallPos();

    void validate(SceneCheck& check) const override;

protected:
    void start() override;
    void onPointerDrag() override;
    void onPointerUp() override;

private:
    void snap(const SceneObject& node);
    void moveTo(float x, float y);
    bool built_ = false;
};

} // namespace tavi
