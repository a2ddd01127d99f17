#pragma once
// The colliders of one scene and the queries over them.
//
// Broad phase: a uniform grid over every registered collider's world box
// (broad_phase.hpp), with a list on the side for the few huge ones. The
// shapes the queries test are copied into one flat store (shape_store.hpp).
// Shapes with many segments also keep their own segment grid
// (segment_grid.hpp), so a short ray against a large tile-map outline tests
// only the segments near it. Moved or changed colliders are re-filed and
// re-stored lazily, at the start of the next query; one that has moved is
// filed with a margin, so that walking a little needs no re-filing.
//
// Contacts within geom::kContactEpsilon count as touching. Every collider is
// reported at most once per query, at its nearest contact, so a ray through
// a vertex where two segments of an outline meet reports that outline once.
// A ray through an outline's vertex reports it even where the outline only
// touches the ray there without crossing it.
//
// Results come nearest first for rays, ties and point and circle results in
// registration order (the order in which colliders were last enabled).

#include "platform/physics/broad_phase.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/layers.hpp"
#include "platform/physics/raycast_hit2d.hpp"
#include "platform/physics/shape_store.hpp"

#include <cstdint>
#include <vector>

namespace tavi {

class PhysicsWorld {
public:
    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // Every collider containing the point; outlines never do.
    std::vector<Collider2D*> overlapPointAll(Vec2 point, int layerMask = kAllLayers);

    // Every collider the segment from origin, distance units along direction
    // (need not be unit length), touches: solid colliders containing the
    // origin at distance 0, others at their first contact. A ray without
    // length (distance 0 or a zero direction) is the point query, each hit at
    // distance 0. A negative distance counts as 0.
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance,
                                         int layerMask = kAllLayers);

    // The first hit of raycastAll, or no hit.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, int layerMask = kAllLayers);

    // Every collider overlapping the disc; outlines when a segment comes
    // within radius of the centre.
    std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius,
                                              int layerMask = kAllLayers);

    std::size_t colliderCount() const { return registered_.size(); }

private:
    friend class Collider2D;

    struct Cast {
        Vec2 origin, delta;
        float length;
    };

    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    void markDirty(Collider2D& collider);
    // Re-files the colliders that moved or changed since the last query.
    void sync();

    static Cast makeCast(Vec2 origin, Vec2 direction, float distance);
    bool passes(geom::ShapeStore::Slot slot, int layerMask) const;
    static RaycastHit2D makeHit(Collider2D& collider, const Cast& cast, float t, Vec2 normal);
    static void writeHit(RaycastHit2D& hit, Collider2D& collider, const Cast& cast, float t,
                         Vec2 normal);
    template <class Visit> void castEach(const Cast& cast, int layerMask, Visit&& visit);
    static std::vector<Collider2D*> inRegistrationOrder(std::vector<Collider2D*> colliders);

    geom::BroadPhaseGrid<geom::ShapeStore::Slot> grid_;
    geom::ShapeStore shapes_;
    // The collider of each slot of shapes_.
    std::vector<Collider2D*> owners_;
    std::vector<Collider2D*> registered_;
    std::vector<Collider2D*> dirty_;
    std::uint64_t nextOrder_ = 0;
};

} // namespace tavi
