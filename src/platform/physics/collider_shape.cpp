#include "platform/physics/collider_shape.hpp"

namespace tavi::geom {

void ColliderShape::setEmpty(Vec2 at) {
    kind_ = Kind::Empty;
    edges_.assign({});
    bounds_ = {at, at};
}

void ColliderShape::setDisc(Vec2 centre, float radius) {
    kind_ = Kind::Disc;
    centre_ = centre;
    radius_ = std::fabs(radius);
    edges_.assign({});
    bounds_ = Aabb{centre, centre}.expanded(radius_);
}

void ColliderShape::setSolid(std::span<const Segment> edges) {
    kind_ = Kind::Solid;
    edges_.assign(edges);
    bounds_ = edges_.bounds();
}

void ColliderShape::setOutline(std::span<const Segment> segments) {
    kind_ = Kind::Outline;
    edges_.assign(segments);
    bounds_ = edges_.bounds();
}

bool ColliderShape::contains(Vec2 p) const {
    switch (kind_) {
    case Kind::Disc:
        return (p - centre_).sqrMagnitude() <=
               (radius_ + kContactEpsilon) * (radius_ + kContactEpsilon);
    case Kind::Solid:
        if (!bounds_.expanded(kContactEpsilon).contains(p)) return false;
        return edges_.crossingsRightward(p) % 2 == 1 || edges_.anyWithin(p, 0);
    case Kind::Empty:
    case Kind::Outline:
        return false;
    }
    return false;
}

std::optional<ColliderShape::Hit> ColliderShape::cast(Vec2 p, Vec2 d) const {
    const auto fromInside = [&] { return Hit{0, -d.normalized()}; };
    switch (kind_) {
    case Kind::Disc:
        if (auto t = castDisc(p, d, centre_, radius_)) {
            if (*t == 0) return fromInside();
            const Vec2 n = (p + d * *t - centre_).normalized();
            return n == Vec2{} ? fromInside() : Hit{*t, n};
        }
        return std::nullopt;
    case Kind::Solid:
        if (contains(p)) return fromInside();
        [[fallthrough]];
    case Kind::Outline:
        if (auto hit = edges_.firstHit(p, d))
            return Hit{hit->t, normalFacing(edges_.segments()[hit->segment], d)};
        return std::nullopt;
    case Kind::Empty:
        return std::nullopt;
    }
    return std::nullopt;
}

bool ColliderShape::overlapsDisc(Vec2 centre, float radius) const {
    switch (kind_) {
    case Kind::Disc: {
        const float reach = radius_ + radius + kContactEpsilon;
        return (centre - centre_).sqrMagnitude() <= reach * reach;
    }
    case Kind::Solid:
        return contains(centre) || edges_.anyWithin(centre, radius);
    case Kind::Outline:
        return edges_.anyWithin(centre, radius);
    case Kind::Empty:
        return false;
    }
    return false;
}

void appendPath(std::vector<Segment>& out, std::span<const Vec2> points, bool closed) {
    for (std::size_t i = 1; i < points.size(); ++i)
        out.push_back({points[i - 1], points[i]});
    if (closed && points.size() > 2) out.push_back({points.back(), points.front()});
}

} // namespace tavi::geom
