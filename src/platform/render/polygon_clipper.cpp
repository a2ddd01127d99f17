/*
 * Cuts coloured, textured polygons against convex pieces, keeping what lies inside or outside a
 * set of them. Everything rests on clipping by one half-plane at a time: intersect() keeps the
 * inner side of every edge, while subtract() collects the outer slices. keepInside() and
 * keepOutside() chain these over all pieces and then weld the resulting parts together. Pieces
 * must have passed normalize() first, since the side kept depends on their winding and the quick
 * rejection on their bounds. subtractFromAll() works through the member scratch_, so one clipper
 * cannot serve two threads at once.
 */
#include "platform/render/polygon_clipper.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavi {
namespace {

// Slivers thinner than this (in square pixels) cover no pixel centre worth drawing.
constexpr float kMinArea = 1e-4f;

// Shoelace sum, whose sign tells the winding: (0,0), (1,0), (1,1), (0,1) gives +1, and the reverse
// order gives -1.
float signedArea(std::span<const Vec2> p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        twice += Cross(p[i], p[(i + 1) % p.size()]);
    return twice * 0.5f;
}

float signedArea(const ClipPolygon& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        twice += Cross(p[i].position, p[(i + 1) % p.size()].position);
    return twice * 0.5f;
}

Vertex2D interpolate(const Vertex2D& a, const Vertex2D& b, float t) {
    return {Lerp(a.position, b.position, t),
            {LerpUnclamped(a.color.r, b.color.r, t), LerpUnclamped(a.color.g, b.color.g, t),
             LerpUnclamped(a.color.b, b.color.b, t), LerpUnclamped(a.color.a, b.color.a, t)},
            Lerp(a.uv, b.uv, t)};
}

// Keeps the side of the line a -> b where side * Cross(b - a, p - a) >= 0.
void clipHalfPlane(const ClipPolygon& in, Vec2 a, Vec2 b, float side, ClipPolygon& out) {
    // Emptied before in is read, so the two must be different polygons.
    out.clear();
    const Vec2 edge = b - a;
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex2D& cur = in[i];
        const Vertex2D& next = in[(i + 1) % n];
        const float dc = side * Cross(edge, cur.position - a);
        const float dn = side * Cross(edge, next.position - a);
        // A corner exactly on the line counts as kept for either side.
        if (dc >= 0) out.push_back(cur);
        // Only edges that change side get a new corner, so dc and dn differ and the division is
        // sound. With dc = 3 and dn = -1, the cut is at t = 0.75. A corner on the line can come
        // out twice, leaving an edge of no length.
        if ((dc >= 0) != (dn >= 0)) out.push_back(interpolate(cur, next, dc / (dc - dn)));
    }
}

bool worthDrawing(const ClipPolygon& p) {
    // Uses the size of the area alone, as drawn polygons may wind either way.
    return p.size() >= 3 && std::abs(signedArea(p)) > kMinArea;
}

// Needs at least one corner in p. Boxes that merely touch do not overlap.
bool boxesOverlap(const ClipPolygon& p, const ConvexPiece& piece) {
    Vec2 lo = p[0].position, hi = p[0].position;
    for (const Vertex2D& v : p) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return lo.x < piece.max.x && hi.x > piece.min.x && lo.y < piece.max.y && hi.y > piece.min.y;
}

} // namespace

// Gives the corners positive winding, so that the inside lies where clipHalfPlane keeps with side
// 1, and sets the bounds. On false the piece must be dropped, as its bounds were not set; a piece
// without corners also ends there, before corners[0] is read.
bool ConvexPiece::normalize() {
    const float area = signedArea(corners);
    if (std::abs(area) <= kMinArea) return false;
    if (area < 0) std::reverse(corners.begin(), corners.end());
    min = max = corners[0];
    for (const Vec2& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    return true;
}

void PolygonClipper::intersect(const ClipPolygon& polygon, const ConvexPiece& piece,
                               std::vector<ClipPolygon>& out) {
    if (!boxesOverlap(polygon, piece)) return;
    ClipPolygon current = polygon, next;
    const std::size_t n = piece.corners.size();
    // Fewer than three corners means nothing is left, so further edges are skipped.
    for (std::size_t i = 0; i < n && current.size() >= 3; ++i) {
        clipHalfPlane(current, piece.corners[i], piece.corners[(i + 1) % n], 1, next);
        std::swap(current, next);
    }
    if (worthDrawing(current)) out.push_back(std::move(current));
}

void PolygonClipper::subtract(const ClipPolygon& polygon, const ConvexPiece& piece,
                              std::vector<ClipPolygon>& out) {
    if (!boxesOverlap(polygon, piece)) {
        out.push_back(polygon);
        return;
    }
    // What lies outside edge i but inside edges 0..i-1: disjoint slices that
    // together make everything outside the piece.
    ClipPolygon inside = polygon, outside, next;
    const std::size_t n = piece.corners.size();
    for (std::size_t i = 0; i < n && inside.size() >= 3; ++i) {
        const Vec2 a = piece.corners[i], b = piece.corners[(i + 1) % n];
        // Taking a square of side 2 out of the middle of one of side 10 gives slices of 40, 24, 24
        // and 8, which is 100 - 4. Each slice is cut from what the earlier edges left, so none
        // overlap.
        clipHalfPlane(inside, a, b, -1, outside);
        if (worthDrawing(outside)) out.push_back(outside);
        clipHalfPlane(inside, a, b, 1, next);
        std::swap(inside, next);
    }
}

void PolygonClipper::subtractFromAll(std::vector<ClipPolygon>& list, const ConvexPiece& piece) {
    scratch_.clear();
    for (const ClipPolygon& p : list)
        subtract(p, piece, scratch_);
    // The old list stays in scratch_ until the next call clears it.
    std::swap(list, scratch_);
}

// Slices cut by different edges can leave one polygon's corner partway along another's edge.
// Rounding could then open a crack there when they are drawn, so each such corner is added to the
// edge it touches. Only polygons from index from onwards are compared or changed.
void PolygonClipper::weldJunctions(std::vector<ClipPolygon>& out, std::size_t from) {
    // How far off an edge (in pixels) a corner may be and still count as on it.
    constexpr float onEdge = 1e-3f;
    ClipPolygon welded;
    std::vector<std::pair<float, Vec2>> between;
    for (std::size_t p = from; p < out.size(); ++p) {
        const ClipPolygon& poly = out[p];
        welded.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Vertex2D& a = poly[i];
            const Vertex2D& b = poly[(i + 1) % poly.size()];
            welded.push_back(a);
            const Vec2 edge = b.position - a.position;
            const float length2 = edge.sqrMagnitude();
            // Repeated corners give edges of no length, which would divide by zero below.
            if (length2 <= 0) continue;
            between.clear();
            for (std::size_t q = from; q < out.size(); ++q) {
                if (q == p) continue;
                for (const Vertex2D& v : out[q]) {
                    const Vec2 d = v.position - a.position;
                    // Place along the edge, 0 at a and 1 at b. The ends are left out because those
                    // corners are already present.
                    const float t = Dot(d, edge) / length2;
                    if (t <= 1e-6f || t >= 1 - 1e-6f) continue;
                    // The cross product is the distance from the edge's line times the edge's
                    // length, so the tolerance is scaled by the length too.
                    if (std::abs(Cross(edge, d)) > onEdge * std::sqrt(length2)) continue;
                    between.emplace_back(t, v.position);
                }
            }
            std::sort(between.begin(), between.end(),
                      [](const auto& x, const auto& y) { return x.first < y.first; });
            for (std::size_t k = 0; k < between.size(); ++k) {
                // Several polygons may share the corner; it is added once.
                if (k > 0 && between[k].first - between[k - 1].first < 1e-6f) continue;
                Vertex2D v = interpolate(a, b, between[k].first);
                // Colour and texture coordinates come from this edge, but the position is copied
                // exactly so that both polygons meet at the same point.
                v.position = between[k].second;
                welded.push_back(v);
            }
        }
        // Done only after the corner loop, because poly refers to this very polygon.
        out[p].swap(welded);
    }
}

void PolygonClipper::keepInside(const ClipPolygon& polygon,
                                std::span<const ConvexPiece* const> pieces,
                                std::vector<ClipPolygon>& out) {
    // Remembers where this call's parts begin, so polygons already in out are not welded.
    const std::size_t from = out.size();
    // Piece k keeps only what the pieces before it did not, so overlapping
    // pieces never draw a pixel twice.
    std::vector<ClipPolygon> part;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        part.clear();
        intersect(polygon, *pieces[k], part);
        // With overlapping pieces A and B, A gives its whole overlap with the polygon and B gives
        // only what lies outside A. Without pieces, nothing is kept.
        for (std::size_t j = 0; j < k && !part.empty(); ++j)
            subtractFromAll(part, *pieces[j]);
        for (ClipPolygon& p : part)
            out.push_back(std::move(p));
    }
    if (out.size() - from > 1) weldJunctions(out, from);
}

void PolygonClipper::keepOutside(const ClipPolygon& polygon,
                                 std::span<const ConvexPiece* const> pieces,
                                 std::vector<ClipPolygon>& out) {
    // Starts from the whole polygon, so without pieces it comes out unchanged.
    std::vector<ClipPolygon> rest{polygon};
    for (const ConvexPiece* piece : pieces) {
        if (rest.empty()) return;
        subtractFromAll(rest, *piece);
    }
    const std::size_t from = out.size();
    for (ClipPolygon& p : rest)
        out.push_back(std::move(p));
    if (out.size() - from > 1) weldJunctions(out, from);
}

} // namespace tavi
