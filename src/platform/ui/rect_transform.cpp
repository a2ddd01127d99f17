/*
 * Turns anchors, pivot and size into a rect and a local position. No anchored position is stored:
 * it is worked out from the object's local position and the parent's rect on each call. The
 * setters for anchors, pivot and size therefore go through reshape, which reads the anchored
 * position before the change and writes it back afterwards. If the object's own rect came out
 * different, childrenFollow carries the change down the tree. The free functions give other UI
 * code an object's rect and map a canvas point into its local plane.
 */
#include "platform/ui/rect_transform.hpp"

#include "platform/scene_object.hpp"
#include "platform/ui/canvas.hpp"

#include <cmath>
#include "platform/scene_file/component_types.hpp"

namespace tavi {

void RectTransform::setAnchorMin(Vec2 anchor) {
    setAnchors(anchor, anchorMax_);
}
void RectTransform::setAnchorMax(Vec2 anchor) {
    setAnchors(anchorMin_, anchor);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    reshape([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::setPivot(Vec2 pivot) {
    reshape([&] { pivot_ = pivot; });
}

void RectTransform::setSizeDelta(Vec2 size) {
    reshape([&] { sizeDelta_ = size; });
}

Vec2 RectTransform::anchoredPosition() const {
    // The parent rect first: a canvas that refits moves its children.
    const Rect parent = parentRect();
    return object().localPosition().xy() - anchorPointIn(parent);
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    placeIn(parentRect(), position);
}

Rect RectTransform::rect() const {
    return rectIn(parentRect());
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
    std::array<Vec2, 4> out;
    // The rect first: a canvas that refits moves its children.
    const auto local = rect().corners();
    const Affine& toWorld = object().localToWorld();
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = toWorld.transformPoint(Vec3{local[i]}).xy();
    return out;
}

Rect RectTransform::parentRect() const {
    const SceneObject* parent = object().parent();
    // An object outside any UI rect lays out around its parent's origin.
    return parent ? UiRectOf(*parent).value_or(Rect{}) : Rect{};
}

Vec2 RectTransform::anchorPointIn(const Rect& parent) const {
    // The pivot picks the point between the two anchors: anchors at x 0 and 1 with a pivot x of
    // 0.25 give a point a quarter of the way across the parent. With equal anchors the pivot drops
    // out.
    return parent.pointAt(anchorMin_ + Vec2{(anchorMax_.x - anchorMin_.x) * pivot_.x,
                                            (anchorMax_.y - anchorMin_.y) * pivot_.y});
}

Rect RectTransform::rectIn(const Rect& parent) const {
    // In a parent 300 wide, anchors at x 0 and 1 with a delta of -20 give a width of 280. Equal
    // anchors cancel the parent's share and leave the delta as the size.
    const Vec2 size{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                    parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::placeIn(const Rect& parent, Vec2 anchoredPosition) {
    const Vec2 at = anchorPointIn(parent) + anchoredPosition;
    object().setLocalPosition({at.x, at.y, object().localPosition().z});
}

template <class Change> void RectTransform::reshape(Change change) {
    const Rect parent = parentRect();
    // The position and the old rect must both be read before change() runs, because they depend on
    // the anchors, pivot and size it overwrites.
    const Vec2 position = object().localPosition().xy() - anchorPointIn(parent);
    const Rect before = rectIn(parent);
    change();
    placeIn(parent, position);
    // Moving both anchors by the same amount keeps the size, so the local rect stays equal and the
    // children simply go along with the transform.
    if (!(rectIn(parent) == before)) childrenFollow(object(), before);
}

void RectTransform::childrenFollow(SceneObject& parent, const Rect& oldParentRect) {
    // The parent must already have its new shape and place here, as this reads its current rect.
    const Rect now = UiRectOf(parent).value_or(Rect{});
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        SceneObject& child = parent.child(i);
        RectTransform* rt = child.getComponent<RectTransform>();
        // A nested canvas answers UiRectOf with its own rect, and an object without a
        // RectTransform gives its children a default rect, so nothing below either depends on this
        // change.
        if (!rt || child.getComponent<Canvas>()) continue;
        // Measured against the old rect, before placeIn overwrites the local position it is
        // derived from.
        const Vec2 position = child.localPosition().xy() - rt->anchorPointIn(oldParentRect);
        const Rect before = rt->rectIn(oldParentRect);
        rt->placeIn(now, position);
        // The walk ends at a child whose rect stays the same, such as one with equal anchors.
        if (!(rt->rectIn(now) == before)) childrenFollow(child, before);
    }
}

std::optional<Rect> UiRectOf(const SceneObject& object) {
    // The canvas is asked first, so its rect wins on an object that has a RectTransform as well.
    if (Canvas* canvas = object.getComponent<Canvas>()) return canvas->rect();
    if (const RectTransform* rt = object.getComponent<RectTransform>()) return rt->rect();
    return std::nullopt;
}

std::optional<Vec2> UiLocalPoint(const SceneObject& object, Vec2 canvasPoint) {
    // Solves for the local (x, y, 0) that the world transform puts under the point.
    const Affine& m = object.localToWorld();
    // Inverts the x-y part of the transform. With a scale of 2 and an offset of (10, 0), the point
    // (30, 8) gives dx 20, dy 8 and det 4, hence the local point (10, 4).
    const float det = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0];
    if (std::fabs(det) < 1e-9f) return std::nullopt;
    const float dx = canvasPoint.x - m.t.x, dy = canvasPoint.y - m.t.y;
    return Vec2{(m.m[1][1] * dx - m.m[0][1] * dy) / det, (m.m[0][0] * dy - m.m[1][0] * dx) / det};
}

namespace {
const ComponentRegistration<RectTransform> registration{"RectTransform", [](FieldList<RectTransform>& f) {
    // Accessor pairs rather than members: anchoredPosition has no member behind it, and writing
    // the others has to place the object again.
    f.add("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .add("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .add("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .add("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .add("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);
}};
} // namespace

} // namespace tavi
