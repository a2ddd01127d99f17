#pragma once
// Places a UI object in its parent's rect by anchors, pivot, position and size.
//
// The object's own transform carries the result: its local position is where
// its pivot lies in the parent's local units, and its rotation and scale turn
// and scale the rect about that pivot. So the world points of UI objects are
// canvas pixels (origin at the lower left of the screen, y up), and a game
// component may move a UI object through its transform like any other.

#include "platform/component.hpp"
#include "platform/ui/rect.hpp"

#include <array>
#include <optional>

namespace tavi {

class SceneObject;

class RectTransform : public Component {
public:
    // Normalised points of the parent's rect; apart, the rect stretches with it.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 anchor);
    void setAnchorMax(Vec2 anchor);
    void setAnchors(Vec2 min, Vec2 max);
    // The normalised point of the own rect that the position places and that
    // rotation and scale turn about.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot);
    // The pivot's offset from its anchor point, in the parent's units.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    // The rect's size less the size of the anchors' span of the parent.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 size);

    // The rect in the object's local units, the pivot at the origin.
    Rect rect() const;
    // The rect's corners in canvas pixels: lower left, upper left, upper
    // right, lower right before rotation.
    std::array<Vec2, 4> worldCorners() const;

private:
    friend class Canvas;

    // The parent's rect changed from oldParentRect: every child keeps its
    // anchored position, and stretched children pass the change on.
    static void childrenFollow(SceneObject& parent, const Rect& oldParentRect);

    Rect parentRect() const;
    Vec2 anchorPointIn(const Rect& parent) const;
    Rect rectIn(const Rect& parent) const;
    void placeIn(const Rect& parent, Vec2 anchoredPosition);
    // Applies a change of anchors, pivot or size, keeping the anchored position.
    template <class Change> void reshape(Change change);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

// The rect an object's UI children are laid out in, in its local units: its
// canvas's (the screen) or its RectTransform's; none for other objects.
std::optional<Rect> UiRectOf(const SceneObject& object);

// The point of the object's local x-y plane that lies under a canvas pixel;
// none when the plane is seen edge on (a zero scale, a quarter turn about x).
std::optional<Vec2> UiLocalPoint(const SceneObject& object, Vec2 canvasPoint);

} // namespace tavi
