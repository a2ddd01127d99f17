#pragma once
// A rectangle in UI units, y up: (x, y) is its lower left corner.

#include "platform/math.hpp"

#include <array>

namespace tavi {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // The point at normalised (u, v): (0, 0) lower left, (1, 1) upper right.
    constexpr Vec2 pointAt(Vec2 normalised) const {
        return {x + width * normalised.x, y + height * normalised.y};
    }
    // Lower left, upper left, upper right, lower right.
    constexpr std::array<Vec2, 4> corners() const {
        return {Vec2{x, y}, Vec2{x, y + height}, Vec2{x + width, y + height}, Vec2{x + width, y}};
    }
    // Edges included; a rect without area holds nothing.
    constexpr bool contains(Vec2 p) const {
        return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y &&
               p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace tavi
