#pragma once
// Exact clipping of convex polygons whose corners carry colour and texture
// coordinates (Sutherland-Hodgman): corners made on a cut get attributes
// interpolated along the cut edge, so a clipped sprite looks exactly like the
// part of the whole one it keeps.

#include "platform/render/render_device.hpp"

#include <span>
#include <vector>

namespace tavi {

using ClipPolygon = std::vector<Vertex2D>;

// A convex region in screen pixels; its corners wind so that
// Cross(next - corner, p - corner) >= 0 for every point p inside.
struct ConvexPiece {
    std::vector<Vec2> corners;
    Vec2 min, max;

    // Orders the corners as above and fills the box; false when the
    // region has (next to) no area.
    bool normalize();
};

class PolygonClipper {
public:
    // The part of polygon inside the union of the pieces, as disjoint convex
    // polygons appended to out.
    void keepInside(const ClipPolygon& polygon, std::span<const ConvexPiece* const> pieces,
                    std::vector<ClipPolygon>& out);
    // The part of polygon outside every piece, likewise.
    void keepOutside(const ClipPolygon& polygon, std::span<const ConvexPiece* const> pieces,
                     std::vector<ClipPolygon>& out);

private:
    // polygon ∩ piece, appended to out when not empty.
    void intersect(const ClipPolygon& polygon, const ConvexPiece& piece,
                   std::vector<ClipPolygon>& out);
    // polygon minus piece as disjoint convex polygons appended to out.
    void subtract(const ClipPolygon& polygon, const ConvexPiece& piece,
                  std::vector<ClipPolygon>& out);
    // Every polygon of list minus piece, in place.
    void subtractFromAll(std::vector<ClipPolygon>& list, const ConvexPiece& piece);
    // Puts a corner into every edge of out[from..] that another polygon
    // there has a corner on. Without this, pieces meeting in a T leave
    // cracks: the rasteriser snaps corners, not points along edges.
    static void weldJunctions(std::vector<ClipPolygon>& out, std::size_t from);

    std::vector<ClipPolygon> scratch_;
};

} // namespace tavi
