/*
 * Holds the shape of a mask as circles and convex polygons, checks each shape on its way in, and
 * reads and writes both lists as scene file fields. The setters check the whole new list before
 * moving it in, so a bad entry throws and leaves the old shape untouched. The scene file readers
 * build a complete list first and hand it to those setters, with applyShape turning their
 * std::invalid_argument into a FieldError.
 */
#include "platform/render/sprite_mask.hpp"

#include "platform/render/sprite_quad.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace tavi {
namespace {

// +1 or -1 for a convex polygon of that winding, 0 for anything else.
int convexWinding(const std::vector<Vec2>& p) {
    int sign = 0;
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float c = Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
        // A corner on a straight side, or a repeated point, gives a cross product near zero and
        // has no say in the winding. When every corner is like that, sign stays 0 and the polygon
        // is refused.
        if (std::abs(c) <= 1e-9f) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return 0;
        sign = s;
    }
    // A convex polygon turns once; more turns mean a star shape.
    float turned = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = p[(i + 1) % n] - p[i], b = p[(i + 2) % n] - p[(i + 1) % n];
        turned += std::atan2(Cross(a, b), Dot(a, b));
    }
    // The signed turns of a square are four quarters, 2 pi in all, so its winding is returned. A
    // five-pointed star drawn in one stroke also bends one way throughout, but it turns 4 pi and
    // gives 0. A NaN coordinate makes the sum NaN, which fails the comparison.
    return std::abs(std::abs(turned) - 2 * kPi) < 0.01f ? sign : 0;
}

std::string where(const SpriteMask& mask) {
    return "SpriteMask on '" + mask.object().path() + "'";
}

void checkCircle(const SpriteMask& mask, const MaskCircle& c) {
    // Written as a negated test so that a NaN radius is refused too; a radius of 0 passes.
    if (!(c.radius >= 0))
        throw std::invalid_argument(where(mask) + ": circle radius " + std::to_string(c.radius) +
                                    " is negative");
}

void checkPolygon(const SpriteMask& mask, const std::vector<Vec2>& corners, std::size_t index) {
    const std::string which = where(mask) + ": polygon " + std::to_string(index);
    if (corners.size() < 3) throw std::invalid_argument(which + " has fewer than three corners");
    if (convexWinding(corners) == 0) throw std::invalid_argument(which + " is not convex");
}

} // namespace

void SpriteMask::addCircle(Vec2 center, float radius) {
    checkCircle(*this, {center, radius});
    circles_.push_back({center, radius});
}

void SpriteMask::addPolygon(std::vector<Vec2> corners) {
    // The size before the push is the index the new polygon would take, so the message names that
    // place.
    checkPolygon(*this, corners, polygons_.size());
    polygons_.push_back(std::move(corners));
}

void SpriteMask::setCircles(std::vector<MaskCircle> circles) {
    for (const MaskCircle& c : circles)
        checkCircle(*this, c);
    circles_ = std::move(circles);
}

void SpriteMask::setPolygons(std::vector<std::vector<Vec2>> polygons) {
    for (std::size_t i = 0; i < polygons.size(); ++i)
        checkPolygon(*this, polygons[i], i);
    polygons_ = std::move(polygons);
}

void SpriteMask::addSpriteRect(const Sprite& sprite) {
    const SpriteQuad q = SpriteQuad::Of(sprite);
    // SpriteQuad::Of gives a zero size when pixelsPerUnit is not positive, so such a sprite ends
    // here.
    if (!(q.max.x > q.min.x && q.max.y > q.min.y))
        throw std::invalid_argument(where(*this) + ": sprite '" + sprite.name + "' has no area");
    const auto c = q.corners();
    // The corners run around a rectangle whose area was just tested, so they are convex without
    // checkPolygon.
    polygons_.push_back({c.begin(), c.end()});
}

void SpriteMask::clearShape() {
    circles_.clear();
    polygons_.clear();
}

namespace {

// Shapes in scene files: "circles": [{"center": [x, y], "radius": r}, ...],
// "polygons": [[[x, y], [x, y], [x, y]], ...]; a bad shape is a field error.
template <class Apply> void applyShape(Apply apply) {
    try {
        apply();
    } catch (const std::invalid_argument& e) {
        throw FieldError(e.what());
    }
}

void readCircles(SpriteMask& mask, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected a list of circles, got " + describe(j));
    std::vector<MaskCircle> circles;
    for (const Json& c : j) {
        // Only the radius is required; a circle without a center keeps the one MaskCircle starts
        // with.
        if (!c.is_object() || !c.contains("radius"))
            throw FieldError("expected {\"center\": [x, y], \"radius\": r}, got " + describe(c));
        MaskCircle circle;
        if (c.contains("center")) FieldCodec<Vec2>::read(c["center"], circle.center, ctx);
        FieldCodec<float>::read(c["radius"], circle.radius, ctx);
        circles.push_back(circle);
    }
    applyShape([&] { mask.setCircles(std::move(circles)); });
}

std::string writeCircles(const SpriteMask& mask) {
    std::string s = "[";
    // A string longer than its opening bracket already holds a circle, so the next one needs a
    // comma first; no circles give "[]".
    for (const MaskCircle& c : mask.circles())
        s += (s.size() > 1 ? ", " : "") + std::string{"{\"center\": "} +
             FieldCodec<Vec2>::write(c.center) +
             ", \"radius\": " + FieldCodec<float>::write(c.radius) + "}";
    return s + "]";
}

const ComponentRegistration<SpriteMask> registration{
    "SpriteMask", [](FieldList<SpriteMask>& f) {
        f.add("frontSortingOrder", &SpriteMask::frontSortingOrder)
            .add("backSortingOrder", &SpriteMask::backSortingOrder)
            .addCustom("circles", readCircles, writeCircles)
            .addCustom(
                "polygons",
                [](SpriteMask& mask, const Json& j, LoadContext& ctx) {
                    std::vector<std::vector<Vec2>> polygons;
                    FieldCodec<std::vector<std::vector<Vec2>>>::read(j, polygons, ctx);
                    applyShape([&] { mask.setPolygons(std::move(polygons)); });
                },
                [](const SpriteMask& mask) {
                    return FieldCodec<std::vector<std::vector<Vec2>>>::write(mask.polygons());
                });
    }};

} // namespace

} // namespace tavi
