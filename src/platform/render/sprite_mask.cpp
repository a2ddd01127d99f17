#include "platform/render/sprite_mask.hpp"

#include "platform/render/sprite_quad.hpp"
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
    return std::abs(std::abs(turned) - 2 * kPi) < 0.01f ? sign : 0;
}

std::string where(const SpriteMask& mask) {
    return "SpriteMask on '" + mask.object().path() + "'";
}

} // namespace

void SpriteMask::addCircle(Vec2 center, float radius) {
    if (!(radius >= 0)) throw std::invalid_argument(where(*this) + ": circle radius " + std::to_string(radius) + " is negative");
    circles_.push_back({center, radius});
}

void SpriteMask::addPolygon(std::vector<Vec2> corners) {
    const std::string which = where(*this) + ": polygon " + std::to_string(polygons_.size());
    if (corners.size() < 3) throw std::invalid_argument(which + " has fewer than three corners");
    if (convexWinding(corners) == 0) throw std::invalid_argument(which + " is not convex");
    polygons_.push_back(std::move(corners));
}

void SpriteMask::addSpriteRect(const Sprite& sprite) {
    const SpriteQuad q = SpriteQuad::Of(sprite);
    if (!(q.max.x > q.min.x && q.max.y > q.min.y))
        throw std::invalid_argument(where(*this) + ": sprite '" + sprite.name + "' has no area");
    const auto c = q.corners();
    polygons_.push_back({c.begin(), c.end()});
}

void SpriteMask::clearShape() {
    circles_.clear();
    polygons_.clear();
}

} // namespace tavi
