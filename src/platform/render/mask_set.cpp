/*
 * Turns sprite masks into convex screen-space pieces and picks out those that apply to a sorting
 * order. Polygons and circles take the same path: corners go from local space through the world to
 * the screen, then normalize() fixes their winding and bounds or rejects the piece.
 */
#include "platform/render/mask_set.hpp"

#include <algorithm>
#include <cmath>

namespace tavi {
namespace {

// Corners of a regular polygon whose edges stray at most maxError pixels
// inside a circle of this many pixels.
int circleCorners(float radiusPixels) {
    constexpr float maxError = 0.25f;
    // Below this radius the acos argument would fall under 0 and then leave its range.
    if (radiusPixels <= maxError) return 8;
    // An edge's middle lies radius * (1 - cos(pi / n)) inside the circle; this solves for n.
    // Radius 100 gives 44.4, so 45 corners.
    const float corners = kPi / std::acos(1 - maxError / radiusPixels);
    return std::clamp(static_cast<int>(std::ceil(corners)), 16, 512);
}

} // namespace

void MaskSet::add(const SpriteMask& mask, const View& view) {
    const Affine& toWorld = mask.object().localToWorld();
    const auto toScreen = [&](Vec2 local) {
        return view.toScreen(toWorld.transformPoint(Vec3{local}));
    };
    const auto keep = [&](ConvexPiece&& shape) {
        if (shape.normalize()) pieces_.push_back({&mask, std::move(shape)});
    };
    for (const auto& polygon : mask.polygons()) {
        ConvexPiece shape;
        for (Vec2 c : polygon)
            shape.corners.push_back(toScreen(c));
        keep(std::move(shape));
    }
    for (const MaskCircle& circle : mask.circles()) {
        // The larger screen radius of the (possibly squashed) circle sets the fineness.
        const Vec2 o = toScreen(circle.center);
        // Measured after the transform, so object scale and view zoom both count.
        const float rx = (toScreen(circle.center + Vec2{circle.radius, 0}) - o).magnitude();
        const float ry = (toScreen(circle.center + Vec2{0, circle.radius}) - o).magnitude();
        const int n = circleCorners(std::max(rx, ry));
        ConvexPiece shape;
        shape.corners.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
            shape.corners.push_back(
                toScreen(circle.center + Vec2{std::cos(a), std::sin(a)} * circle.radius));
        }
        keep(std::move(shape));
    }
}

// The pointers lead into pieces_, so they hold only until the next add() or clear().
void MaskSet::piecesFor(int sortingOrder, std::vector<const ConvexPiece*>& out) const {
    out.clear();
    for (const Piece& p : pieces_)
        if (p.mask->affects(sortingOrder)) out.push_back(&p.shape);
}

} // namespace tavi
