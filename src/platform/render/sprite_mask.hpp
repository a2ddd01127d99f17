#pragma once
// A sprite mask: a shape made of convex polygons and circles in its object's
// own space. A sprite whose maskInteraction asks for masks is shown only
// inside (or only outside) the masks whose sorting range holds the sprite's
// sorting order: back exclusive, front inclusive, so a mask with back 2 and
// front 4 affects orders 3 and 4. By default a mask affects every order.
// The mask itself draws nothing.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/sprite.hpp"

#include <climits>
#include <vector>

namespace tavi {

struct MaskCircle {
    Vec2 center;
    float radius = 0.5f;
};

class SpriteMask : public Component {
public:
    int frontSortingOrder = INT_MAX;
    int backSortingOrder = INT_MIN;

    bool affects(int sortingOrder) const {
        return sortingOrder > backSortingOrder && sortingOrder <= frontSortingOrder;
    }

    // Throws std::invalid_argument naming the object for a negative radius.
    void addCircle(Vec2 center, float radius);
    // Corners in either winding. Throws std::invalid_argument naming the
    // object and the polygon when it has fewer than three corners or is not
    // convex.
    void addPolygon(std::vector<Vec2> corners);
    // The rectangle a sprite covers at scale 1, pivot at the origin.
    void addSpriteRect(const Sprite& sprite);
    // Replace all circles or all polygons, checked as above.
    void setCircles(std::vector<MaskCircle> circles);
    void setPolygons(std::vector<std::vector<Vec2>> polygons);
    void clearShape();

    const std::vector<MaskCircle>& circles() const { return circles_; }
    const std::vector<std::vector<Vec2>>& polygons() const { return polygons_; }

private:
    std::vector<MaskCircle> circles_;
    std::vector<std::vector<Vec2>> polygons_;
};

} // namespace tavi
