/*
 * Keeps the registered colliders, files their shapes in a broad-phase grid and a shape store, and
 * answers point, circle and ray queries. A change only queues the collider in dirty_; a query
 * first runs sync, which rebuilds and re-files what is queued, then takes candidates from grid_,
 * drops those the layer mask excludes and tests the rest in shapes_. owners_ leads from a store
 * slot back to its collider. Results are sorted by registration or, for rays, by distance and then
 * registration, so the grid's visiting order does not show.
 */
#include "platform/physics/physics_world.hpp"

#include "platform/scene_object.hpp"

#include <algorithm>
#include <cmath>

namespace tavi {

namespace {

// How far a collider that moves may go before it must be re-filed.
constexpr float kMoveMargin = 0.1f;
// Longer rays lose all precision in float; nothing in a scene is this far.
constexpr float kMaxRayLength = 1e6f;

} // namespace

PhysicsWorld::~PhysicsWorld() {
    // Colliders may outlive the world while their scene tears down.
    for (Collider2D* c : registered_) {
        // With world_ null, a later leaveWorld or shapeChanged does not reach into the destroyed
        // world.
        c->world_ = nullptr;
        c->proxy_ = -1;
        c->queued_ = false;
    }
}

void PhysicsWorld::add(Collider2D& collider) {
    if (collider.world_) return;
    collider.world_ = this;
    collider.slot_ = registered_.size();
    collider.order_ = nextOrder_++;
    collider.proxy_ = -1;
    collider.queued_ = false;
    registered_.push_back(&collider);
    markDirty(collider);
}

// The collider must be registered here, as slot_ and registered_.back() are used unchecked;
// leaveWorld tests world_ first.
void PhysicsWorld::remove(Collider2D& collider) {
    if (collider.proxy_ >= 0) {
        grid_.remove(collider.proxy_);
        shapes_.remove(collider.shapeSlot_);
        owners_[collider.shapeSlot_] = nullptr;
    }
    collider.proxy_ = -1;
    // The queue holds plain pointers, so a waiting collider has to leave it before it can be
    // destroyed.
    if (collider.queued_) std::erase(dirty_, &collider);
    collider.queued_ = false;
    // The last entry moves into the freed place, which spares shifting the list. Its order need
    // not survive, since ties go by order_. If the collider is itself the last, it is written over
    // itself and then popped.
    Collider2D* last = registered_.back();
    registered_[collider.slot_] = last;
    last->slot_ = collider.slot_;
    registered_.pop_back();
    collider.world_ = nullptr;
}

void PhysicsWorld::markDirty(Collider2D& collider) {
    // One entry per collider, however often it changes between two queries.
    if (collider.queued_) return;
    collider.queued_ = true;
    dirty_.push_back(&collider);
}

void PhysicsWorld::sync() {
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        Collider2D* c = dirty_[i];
        c->queued_ = false;
        const geom::ColliderShape& shape = c->worldShape();
        const geom::Aabb tight = shape.bounds().expanded(geom::kContactEpsilon);
        // Filed tight at first: most colliders never move. Re-filed when it
        // left its box, or shrank well inside it.
        if (c->proxy_ < 0) {
            c->shapeSlot_ = shapes_.add(shape);
            if (c->shapeSlot_ >= owners_.size()) owners_.resize(c->shapeSlot_ + 1);
            owners_[c->shapeSlot_] = c;
            c->proxy_ = grid_.insert(tight, c->shapeSlot_);
            continue;
        }
        // Written even when the grid entry stays as it is: the filed box may be loose, but the
        // exact tests read this copy.
        shapes_.write(c->shapeSlot_, shape);
        const geom::Aabb& filed = grid_.box(c->proxy_);
        const geom::Aabb roomy = tight.expanded(kMoveMargin);
        // The slack keeps small movements from re-filing each time. Leaving the epsilon aside, a 1
        // x 1 shape gets a 1.2 x 1.2 box and can drift 0.1 either way; a filed box is also
        // replaced once its perimeter exceeds that of a 1.4 x 1.4 one, 5.6.
        if (!filed.contains(tight) || filed.perimeter() > roomy.expanded(kMoveMargin).perimeter())
            grid_.update(c->proxy_, roomy);
    }
    dirty_.clear();
}

bool PhysicsWorld::passes(geom::ShapeStore::Slot slot, int layerMask) const {
    // The full mask passes at once, even for a layer outside 0..31, which inMask would reject.
    return layerMask == kAllLayers || Layers::inMask(owners_[slot]->object().layer(), layerMask);
}

RaycastHit2D PhysicsWorld::makeHit(Collider2D& collider, const Cast& cast, float t, Vec2 normal) {
    RaycastHit2D hit;
    writeHit(hit, collider, cast, t, normal);
    return hit;
}

void PhysicsWorld::writeHit(RaycastHit2D& hit, Collider2D& collider, const Cast& cast, float t,
                            Vec2 normal) {
    hit.collider = &collider;
    hit.point = t == 0 ? cast.origin : cast.origin + cast.delta * t;
    hit.normal = cast.length == 0 ? Vec2{} : normal;
    hit.distance = t * cast.length;
    hit.fraction = t;
}

template <class Visit> void PhysicsWorld::castEach(const Cast& cast, int layerMask, Visit&& visit) {
    // The callback hands back the furthest t still of interest: maxT leaves it unchanged, a
    // smaller value shortens the rest of the cast.
    grid_.cast(cast.origin, cast.delta, 1.0f, [&](geom::ShapeStore::Slot slot, float maxT) {
        if (!passes(slot, layerMask)) return maxT;
        geom::ShapeHit hit;
        return shapes_.cast(slot, cast.origin, cast.delta, hit) ? visit(*owners_[slot], hit, maxT)
                                                                : maxT;
    });
}

std::vector<Collider2D*> PhysicsWorld::inRegistrationOrder(std::vector<Collider2D*> colliders) {
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->order_ < b->order_; });
    return colliders;
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point, int layerMask) {
    sync();
    std::vector<Collider2D*> found;
    // A bare point is enough, because the filed boxes already include kContactEpsilon.
    grid_.query({point, point}, [&](geom::ShapeStore::Slot slot) {
        if (passes(slot, layerMask) && shapes_.contains(slot, point))
            found.push_back(owners_[slot]);
    });
    return inRegistrationOrder(std::move(found));
}

std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vec2 centre, float radius, int layerMask) {
    sync();
    // A negative radius acts as 0, which still finds shapes that touch the centre.
    radius = std::max(radius, 0.0f);
    std::vector<Collider2D*> found;
    grid_.query(geom::Aabb{centre, centre}.expanded(radius + geom::kContactEpsilon),
                [&](geom::ShapeStore::Slot slot) {
                    if (passes(slot, layerMask) && shapes_.overlapsDisc(slot, centre, radius))
                        found.push_back(owners_[slot]);
                });
    return inRegistrationOrder(std::move(found));
}

PhysicsWorld::Cast PhysicsWorld::makeCast(Vec2 origin, Vec2 direction, float distance) {
    const Vec2 unit = direction.normalized();
    // NaN and negative distances become 0.
    const float length =
        unit == Vec2{} || !(distance > 0) ? 0.0f : std::min(distance, kMaxRayLength);
    // delta spans the whole cast, so t is a fraction of its length: direction (0, 5) with distance
    // 2 gives delta (0, 2), and a hit at t = 0.5 is 1 unit away. An infinite distance is cut to
    // kMaxRayLength, which keeps delta finite.
    return {origin, unit * length, length};
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   int layerMask) {
    const Cast cast = makeCast(origin, direction, distance);
    std::vector<RaycastHit2D> hits;
    // A cast without length becomes a point query, so outlines are not reported and the hits come
    // in registration order, with zero distance and normal.
    if (cast.length == 0) {
        for (Collider2D* c : overlapPointAll(origin, layerMask))
            hits.push_back(makeHit(*c, cast, 0, {}));
        return hits;
    }

    sync();
    castEach(cast, layerMask, [&](Collider2D& c, const geom::ColliderShape::Hit& h, float maxT) {
        if (hits.empty()) hits.reserve(8); // most queries hit nothing
        // Written in place: a hit built aside and copied in was read back
        // across two half-written halves, stalling once per hit.
        writeHit(hits.emplace_back(), c, cast, h.t, h.normal);
        return maxT;
    });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction
                                        : a.collider->order_ < b.collider->order_;
    });
    return hits;
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    const Cast cast = makeCast(origin, direction, distance);
    if (cast.length == 0) {
        const auto inside = overlapPointAll(origin, layerMask);
        // The front one was registered first, the same tie-break as for a real cast.
        return inside.empty() ? RaycastHit2D{} : makeHit(*inside.front(), cast, 0, {});
    }

    sync();
    Collider2D* best = nullptr;
    geom::ColliderShape::Hit bestHit{};
    castEach(cast, layerMask, [&](Collider2D& c, const geom::ColliderShape::Hit& h, float maxT) {
        // An equal t still wins if its collider was registered earlier: after a hit at 0.3 with
        // order 7, one at 0.3 with order 2 replaces it.
        if (!best || h.t < bestHit.t || (h.t == bestHit.t && c.order_ < best->order_)) {
            best = &c;
            bestHit = h;
            return h.t;
        }
        return maxT;
    });
    return best ? makeHit(*best, cast, bestHit.t, bestHit.normal) : RaycastHit2D{};
}

} // namespace tavi
