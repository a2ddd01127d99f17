// 2D collision queries: the primitives, the broad phase and the scene queries
// the path queries and puzzles rest on.

#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/broad_phase.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/edge_collider2d.hpp"
#include "platform/physics/geometry.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/physics/polygon_collider2d.hpp"
#include "platform/physics/segment_grid.hpp"
#include "platform/physics/shape_store.hpp"
#include "platform/scene.hpp"
#include "platform/tilemap.hpp"
#include "platform/tilemap_collider.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <tuple>

namespace tavi {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Slack for distances, points and normals compared with hand-worked values. The tests that compare
// two computations of the same query use exact equality instead.
constexpr float kTol = 1e-4f;

// ---------------------------------------------------------------------------
// Primitives

TEST(PhysicsGeometry, CastAgainstSegment) {
    // A cast from p along the whole displacement d, with t the expected fraction of d at the hit,
    // or nullopt for a miss. For "crosses", the segment stands at x = 2 on a path of length 4, so
    // t is 2 / 4 = 0.5.
    struct Case {
        const char* what;
        Vec2 p, d;
        geom::Segment s;
        std::optional<float> t;
    };
    // Both ends of the path and both ends of the segment count as touching. On a collinear segment
    // the hit is the end met first, whichever way the segment is listed: x = 1 on a path of 4
    // gives 0.25. In the last case the segment climbs 0.002 over a width of 0.2 and passes y = 0
    // at x = 300.1, so t is 300.1 / 400 = 0.75025; treating it as parallel would lose the hit.
    const Case cases[] = {
        {"crosses", {0, 0}, {4, 0}, {{2, -1}, {2, 1}}, 0.5f},
        {"passes beside its end", {0, 0}, {4, 0}, {{2, 0.01f}, {2, 1}}, std::nullopt},
        {"ends on it", {0, 0}, {2, 0}, {{2, -1}, {2, 1}}, 1.0f},
        {"stops short", {0, 0}, {1.99f, 0}, {{2, -1}, {2, 1}}, std::nullopt},
        {"grazes its end", {0, 0}, {4, 0}, {{2, 0}, {3, 1}}, 0.5f},
        {"runs along it", {0, 0}, {4, 0}, {{1, 0}, {3, 0}}, 0.25f},
        {"runs along it, reversed", {0, 0}, {4, 0}, {{3, 0}, {1, 0}}, 0.25f},
        {"starts on the collinear part", {2, 0}, {4, 0}, {{1, 0}, {3, 0}}, 0.0f},
        {"parallel apart", {0, 0}, {4, 0}, {{1, 0.5f}, {3, 0.5f}}, std::nullopt},
        {"collinear beyond", {0, 0}, {4, 0}, {{5, 0}, {6, 0}}, std::nullopt},
        {"starts on it", {2, 0}, {4, 0}, {{2, -1}, {2, 1}}, 0.0f},
        {"behind the origin", {3, 0}, {4, 0}, {{2, -1}, {2, 1}}, std::nullopt},
        {"shallow crossing far out",
         {0, 0},
         {400, 0},
         {{300, -0.001f}, {300.2f, 0.001f}},
         0.75025f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto t = geom::castSegment(c.p, c.d, c.s);
        // A fatal check, because the comparison below reads the expected value and that is empty
        // when a miss was expected.
        ASSERT_EQ(t.has_value(), c.t.has_value());
        if (t) {
            EXPECT_NEAR(*t, *c.t, 1e-5f);
        }
    }
}

TEST(PhysicsGeometry, CastAgainstDisc) {
    // The disc spans x from 2 to 4. Entering from the origin along a path of 4 gives 2 / 4 = 0.5,
    // and the level path at y = 1 touches the top at x = 3, which is 3 / 6 = 0.5. A start inside
    // reports 0 rather than the point where the path leaves the disc.
    struct Case {
        const char* what;
        Vec2 p, d;
        std::optional<float> t;
    };
    // Unit disc at (3, 0).
    const Case cases[] = {
        {"enters", {0, 0}, {4, 0}, 0.5f},
        {"starts inside", {3.5f, 0}, {4, 0}, 0.0f},
        {"grazes the top", {0, 1}, {6, 0}, 0.5f},
        {"passes above", {0, 1.01f}, {6, 0}, std::nullopt},
        {"stops short", {0, 0}, {1.9f, 0}, std::nullopt},
        {"points away", {0, 0}, {-4, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto t = geom::castDisc(c.p, c.d, {3, 0}, 1);
        ASSERT_EQ(t.has_value(), c.t.has_value());
        if (t) {
            EXPECT_NEAR(*t, *c.t, 1e-5f);
        }
    }
}

// Coordinates on a coarse lattice make vertices, collinear runs and exact
// touches common, where the grid's bookkeeping is most likely to slip.
std::vector<geom::Segment> latticeSegments(std::mt19937& rng, int count) {
    // Starts lie on half units from -20 to 20 and each segment spans up to 3 units per axis. Both
    // steps can be zero, so segments of no length turn up too. Halves are exact in float, which is
    // what makes shared vertices coincide to the bit.
    std::uniform_int_distribution<int> coord(-40, 40), step(-6, 6);
    std::vector<geom::Segment> out;
    for (int i = 0; i < count; ++i) {
        // Draws inside braces are evaluated from left to right, so a seed gives the same segments
        // everywhere the generator and distribution agree. As arguments of an ordinary function
        // call their order would be unspecified.
        const Vec2 a{coord(rng) * 0.5f, coord(rng) * 0.5f};
        out.push_back({a, a + Vec2{step(rng) * 0.5f, step(rng) * 0.5f}});
    }
    return out;
}

// Runs the same queries through the grid and through a plain loop over the segments, and demands
// equal answers. The loop uses the primitives tested above, so a mismatch points at how the grid
// picks segments and not at the arithmetic.
TEST(PhysicsSegmentGrid, AnswersAsATestOfEverySegment) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> any(-22, 22);
    // Scaled by a half, these points fall on the same lattice as the segments and reach 22, past
    // the range of the segments' starts. Displacements use quarter units, so casts also start and
    // end exactly on vertices and segments.
    std::uniform_int_distribution<int> lattice(-44, 44);
    // One generator runs through all three sizes, so changing the number of draws for one size
    // changes the data of the ones after it.
    for (int count : {3, 40, 600}) {
        SCOPED_TRACE(count);
        const auto segments = latticeSegments(rng, count);
        geom::SegmentGrid grid;
        grid.assign(segments);
        for (int q = 0; q < 1000; ++q) {
            const bool onLattice = q % 2 == 0;
            const Vec2 p = onLattice ? Vec2{lattice(rng) * 0.5f, lattice(rng) * 0.5f}
                                     : Vec2{any(rng), any(rng)};
            const Vec2 d = onLattice ? Vec2{lattice(rng) * 0.25f, lattice(rng) * 0.25f}
                                     : Vec2{any(rng) * 0.5f, any(rng) * 0.5f};

            std::optional<float> nearest;
            int crossings = 0;
            bool within = false;
            for (const auto& s : segments) {
                // Keeps the smallest fraction only. Several segments can be hit at the same
                // fraction on this lattice, so the test compares fractions and does not ask which
                // segment was hit.
                if (auto t = geom::castSegment(p, d, s); t && (!nearest || *t < *nearest))
                    nearest = t;
                // Summed over single segments with no merging at shared vertices. The grid has to
                // count a segment once even if it is filed under several cells.
                crossings += geom::crossesRightward(p, s);
                within = within || geom::sqrDistanceToSegment(p, s) <= 0.7f * 0.7f;
            }
            const auto hit = grid.firstHit(p, d);
            ASSERT_EQ(hit.has_value(), nearest.has_value())
                << p.x << "," << p.y << " d " << d.x << "," << d.y;
            if (hit) {
                // Exact equality is intended: the grid must give the very fraction castSegment
                // gives, not one computed relative to a cell.
                ASSERT_EQ(hit->t, *nearest);
            }
            ASSERT_EQ(grid.crossingsRightward(p), crossings) << p.x << "," << p.y;
            // The loop compares with a flat 0.7, while the radius handed to the grid is smaller by
            // the contact epsilon. The two agree when anyWithin adds that epsilon back to its
            // reach.
            ASSERT_EQ(grid.anyWithin(p, 0.7f - geom::kContactEpsilon), within);
        }
    }
}

TEST(PhysicsBroadPhase, FindsWhatABruteSearchFindsThroughChurnAndGrowth) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-100, 100), size(0.1f, 4), unit(0, 1);
    // Mostly small boxes; some huge (kept on the side list), some far out
    // (growing the grid, or past its limit).
    const auto randomBox = [&] {
        // One draw picks the kind of box. Below 0.05 x reaches out to 3000, from there to 0.1 it
        // reaches 200000, and above 0.95 the width is 4 to 160 instead of 0.1 to 4. The ranges do
        // not overlap, so a box is never both far out and huge.
        const float kind = unit(rng);
        const Vec2 lo = kind < 0.05f  ? Vec2{pos(rng) * 30, pos(rng)}
                        : kind < 0.1f ? Vec2{pos(rng) * 2000, 0}
                                      : Vec2{pos(rng), pos(rng)};
        const float s = kind > 0.95f ? size(rng) * 40 : size(rng);
        return geom::Aabb{lo, lo + Vec2{s, s * 0.7f}};
    };
    geom::BroadPhaseGrid<int> grid;
    // The reference model. A box's payload is its index in idOf, which holds the handle the grid
    // returned. Entries of idOf are not erased, so the indices stay valid after removals, and
    // handles of removed boxes are not used again because they are looked up through live.
    std::vector<std::pair<int, geom::Aabb>> live; // payload, box
    std::vector<int> idOf;
    for (int i = 0; i < 1500; ++i) {
        const auto box = randomBox();
        idOf.push_back(grid.insert(box, i));
        live.push_back({i, box});
        if (i % 3 == 0) { // churn as we go: moves and removals between inserts
            // The insert just above guarantees that live is not empty, so the modulo is well
            // defined. That matters from the start: at i = 0 the only box is inserted, moved and
            // then removed again by the block below.
            auto& moved = live[rng() % live.size()];
            moved.second = randomBox();
            grid.update(idOf[static_cast<std::size_t>(moved.first)], moved.second);
        }
        if (i % 5 == 0) {
            const std::size_t k = rng() % live.size();
            grid.remove(idOf[static_cast<std::size_t>(live[k].first)]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    // A crowd in a few cells, so that a cell's list runs over several
    // blocks of boxes tested together.
    std::uniform_real_distribution<float> crowd(-6, 6);
    // Payloads carry on from 1500 so that they still match their index in idOf. All hundred boxes
    // have their low corner within 6 units of the origin and sides of at most 1.2.
    for (int i = 1500; i < 1600; ++i) {
        const Vec2 lo{crowd(rng), crowd(rng)};
        const geom::Aabb box{lo, lo + Vec2{size(rng) * 0.3f, size(rng) * 0.3f}};
        idOf.push_back(grid.insert(box, i));
        live.push_back({i, box});
    }

    for (int q = 0; q < 300; ++q) {
        // A short move between queries, mostly within the same cells, so
        // that the cell lists packed for the last query are patched.
        auto& nudged = live[rng() % live.size()];
        // The model and the grid must get the same new box before the query is drawn, or the
        // expected lists below would describe another state than the one the grid holds.
        nudged.second = {nudged.second.lo + Vec2{0.6f, 0}, nudged.second.hi + Vec2{0.6f, 0}};
        grid.update(idOf[static_cast<std::size_t>(nudged.first)], nudged.second);

        const geom::Aabb area = randomBox().expanded(3);
        // Every other cast through the crowd.
        const Vec2 p = q % 2 == 0 ? Vec2{pos(rng), pos(rng)} : Vec2{crowd(rng) * 2, crowd(rng) * 2};
        const Vec2 d{pos(rng) * 0.3f, pos(rng) * 0.3f};
        std::vector<int> wantArea, wantCast, gotArea, gotCast;
        // Fractions along a cast lie between 0 and 1, so 2 stands for no hit. When neither search
        // finds a box, both values stay at 2 and compare equal.
        float wantFirst = 2, gotFirst = 2;
        for (const auto& [id, box] : live) {
            if (box.overlaps(area)) wantArea.push_back(id);
            float t0 = 0, t1 = 1;
            // clipCast narrows the interval from t0 to t1 to the part of the path inside the box.
            // Afterwards t0 is the entry fraction, or still 0 when the cast starts inside.
            if (box.clipCast(p, d, t0, t1)) {
                wantCast.push_back(id);
                wantFirst = std::min(wantFirst, t0);
            }
        }
        grid.query(area, [&](int id) { gotArea.push_back(id); });
        // Returning maxT unchanged keeps the cast at full length, so each box on the path has to
        // be reported. The lists keep repeats, so a box reported twice fails the comparison just
        // as a missing one does.
        grid.cast(p, d, 1.0f, [&](int id, float maxT) {
            gotCast.push_back(id);
            return maxT;
        });
        // A nearest-first search, taking each box's entry as its hit.
        grid.cast(p, d, 1.0f, [&](int id, float maxT) {
            const auto& box = std::find_if(live.begin(), live.end(), [&](const auto& e) {
                                  return e.first == id;
                              })->second;
            float t0 = 0, t1 = maxT;
            if (box.clipCast(p, d, t0, t1)) gotFirst = std::min(gotFirst, t0);
            // Returning a smaller limit lets the grid stop early. However it uses that limit, it
            // must not skip a box entered before the best entry found so far, or gotFirst ends up
            // larger than the brute-force minimum.
            return std::min(maxT, gotFirst);
        });
        // The grid reports in its own visiting order, so the lists are compared as sorted sets of
        // payloads.
        for (auto* v : {&wantArea, &wantCast, &gotArea, &gotCast})
            std::sort(v->begin(), v->end());
        ASSERT_EQ(gotArea, wantArea);
        ASSERT_EQ(gotCast, wantCast);
        ASSERT_EQ(gotFirst, wantFirst);
    }
}

// Two misses count as the same. Hits must agree to the bit, with no tolerance, and the test for an
// empty value comes before either hit is read.
bool sameHit(const std::optional<geom::ShapeHit>& a, const std::optional<geom::ShapeHit>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (a->t == b->t && a->normal.x == b->normal.x && a->normal.y == b->normal.y));
}

// The store's copies against the shapes they were made from, while shapes are
// rewritten with more or fewer segments (moved in the store or patched in
// place), removed and added into freed slots, some with too many segments for
// one run (asked through their own grid).
TEST(PhysicsShapeStore, AnswersAsEachShapeThroughRewritesAndRemovals) {
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> pos(-10, 10), unit(0, 1);
    std::uniform_int_distribution<int> kinds(0, 3), counts(1, 20);
    // Gives a shape a new random form. With n from 1 to 20, a ring gets 3 to 22 points, so the
    // number of segments varies widely from one rewrite to the next. The four kinds are equally
    // likely, and the empty one makes sure that a slot holding nothing is also queried.
    const auto reshape = [&](geom::ColliderShape& shape) {
        const Vec2 c{pos(rng), pos(rng)};
        const int n = counts(rng);
        std::vector<Vec2> points;
        for (int i = 0; i < n + 2; ++i) { // a star around c: a ring that never crosses itself
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n + 2);
            // Each point gets its own radius from 0.5 to 2.5, while the angles only grow. With
            // three points or more the angle between neighbours is at most 120 degrees, which
            // keeps c inside the ring.
            const float r = 0.5f + 2 * unit(rng);
            points.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
        }
        std::vector<geom::Segment> segments;
        switch (kinds(rng)) {
        case 0:
            shape.setDisc(c, 0.3f + 2 * unit(rng));
            break;
        case 1:
            geom::appendPath(segments, points, /*closed=*/true);
            shape.setSolid(segments);
            break;
        case 2:
            geom::appendPath(segments, points, /*closed=*/false);
            shape.setOutline(segments);
            break;
        default:
            shape.setEmpty(c);
            break;
        }
    };

    std::vector<geom::ColliderShape> shapes(48); // never reallocated: the store points into it
    std::vector<std::optional<geom::ShapeStore::Slot>> slots(shapes.size());
    geom::ShapeStore store;
    for (int step = 0; step < 3000; ++step) {
        // A shape without a slot is added. One that has a slot is removed a quarter of the time
        // and rewritten otherwise, so after the first steps additions mostly follow removals.
        const std::size_t i = rng() % shapes.size();
        if (!slots[i]) {
            reshape(shapes[i]);
            slots[i] = store.add(shapes[i]);
        } else if (unit(rng) < 0.25f) {
            store.remove(*slots[i]);
            // An empty optional marks the shape as absent. The slot is dropped at once because the
            // store may hand it to the next shape added.
            slots[i].reset();
        } else {
            // The shape changes first and is then copied into its slot. Between these two lines
            // the store's copy is out of date, so no query may come between them.
            reshape(shapes[i]);
            store.write(*slots[i], shapes[i]);
        }
        // Checks run after every hundredth step, 30 times in all. The steps between let many edits
        // pile up before the store is asked.
        if (step % 100 != 99) continue;

        // Counts the segments of present shapes whose edges fit a single cell, the ones the store
        // is expected to keep in its runs. It sets the limit for the room the store may hold: with
        // 100 segments that is 100 plus the floor, or 200 if that is larger.
        std::size_t inRuns = 0;
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            if (!slots[k]) continue;
            const auto& edges = shapes[k].edges();
            if (edges.singleCell()) inRuns += edges.segments().size();
            for (int q = 0; q < 40; ++q) {
                const Vec2 p{pos(rng), pos(rng)}, d{pos(rng), pos(rng)};
                const float r = unit(rng);
                geom::ShapeHit stored;
                const bool hit = store.cast(*slots[k], p, d, stored);
                // The output hit has meaning only when cast returns true, so a miss is turned into
                // an empty optional instead of comparing whatever was left in it.
                ASSERT_TRUE(sameHit(hit ? std::optional(stored) : std::nullopt, shapes[k].cast(p, d)))
                    << "step " << step << " shape " << k;
                ASSERT_EQ(store.contains(*slots[k], p), shapes[k].contains(p));
                ASSERT_EQ(store.overlapsDisc(*slots[k], p, r), shapes[k].overlapsDisc(p, r));
            }
        }
        // Left-over room is given back rather than piling up.
        EXPECT_LE(store.segmentsKept(),
                  std::max(inRuns + geom::ShapeStore::kCompactFloor, 2 * inRuns));
    }
}

// ---------------------------------------------------------------------------
// Scene queries

class PhysicsTest : public ::testing::Test {
protected:
    // The scene member is declared at the end of the class but is already built when this body
    // runs.
    PhysicsTest() { scene.activate(); }

    // Creates an object owned by the scene, with its position and layer set before the caller adds
    // a collider to it. The reference stays with the scene, so callers must not delete it.
    SceneObject& object(const std::string& name, Vec2 at = {}, int layer = Layers::Default) {
        auto& o = scene.createObject(name);
        o.setPosition(Vec3(at));
        o.setLayer(layer);
        return o;
    }
    // Writing the public size field does not announce anything by itself, so shapeChanged has to
    // follow. The same holds wherever a test edits a collider's fields after it may have been
    // queried.
    BoxCollider2D& box(const std::string& name, Vec2 at, Vec2 size = {1, 1},
                       int layer = Layers::Default) {
        auto& b = object(name, at, layer).addComponent<BoxCollider2D>();
        b.size = size;
        b.shapeChanged();
        return b;
    }
    // A closed square outline of half-width h around at.
    EdgeCollider2D& ring(const std::string& name, Vec2 at, float h, int layer = Layers::Default) {
        auto& e = object(name, at, layer).addComponent<EdgeCollider2D>();
        e.points = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        e.closed = true;
        e.shapeChanged();
        return e;
    }

    PhysicsWorld& world() { return scene.physics(); }

    // Keeps the order of the query's results, so a match with ElementsAre checks the order as well
    // as the members.
    static std::vector<std::string> names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (const Collider2D* c : cs)
            out.push_back(c->object().name());
        return out;
    }
    static std::vector<std::string> names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits)
            out.push_back(h.collider->object().name());
        return out;
    }

    // GoogleTest builds a new fixture for each test, so objects and registration order start
    // afresh every time.
    Scene scene{0};
};

TEST_F(PhysicsTest, RaycastAllNearestFirstEachColliderOnceTiesByRegistration) {
    box("Far", {8, 0});
    box("Near", {2, 0});
    box("TwinA", {5, 0});
    box("TwinB", {5, 0});
    box("Off", {5, 3});
    // A C open to the left: the ray passes its mouth, enters at the back of
    // the notch and leaves through the far side, yet reports it once.
    auto& u = object("U", {11, 0}).addComponent<PolygonCollider2D>();
    u.paths = {
        {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-1, -0.5f}}};
    u.shapeChanged();
    // The direction has length 2, but the ray's reach comes from the last argument alone. Near's
    // left side is at 2 - 0.5 = 1.5, which gives a distance of 1.5 and a fraction of 1.5 / 20.
    // Both twins are entered at 4.5 and so fall back to the order they were added in.
    const auto hits = world().raycastAll({0, 0}, {2, 0}, 20);
    EXPECT_THAT(names(hits), ElementsAre("Near", "TwinA", "TwinB", "Far", "U"));
    EXPECT_NEAR(hits[0].distance, 1.5f, kTol);
    EXPECT_NEAR(hits[0].point.x, 1.5f, kTol);
    EXPECT_NEAR(hits[0].fraction, 1.5f / 20, kTol);
    EXPECT_NEAR(hits[0].normal.x, -1, kTol);
    // The notch of U ends at local x = 0.5, and its object stands at 11, hence 11.5. The tips at x
    // = 10 lie above and below the ray and are not touched.
    EXPECT_NEAR(hits[4].distance, 11.5f, kTol);
}

TEST_F(PhysicsTest, OutlineHitOnlyWhereTheRayCrossesIt) {
    ring("Ring", {0, 0}, 2);
    struct Case {
        const char* what;
        Vec2 from, dir;
        float length;
        std::vector<float> distances;
    };
    // The ring's sides lie at 2 and -2. The diagonal ray from the centre leaves at (2, 2), after
    // sqrt(8), where two sides meet, and must still be one hit. The one from (-4, 0) follows y = x
    // + 4 and meets the ring only at the corner (-2, 2), also after sqrt(8).
    const Case cases[] = {
        {"runs inside", {-1, 0}, {1, 0}, 2, {}},
        {"leaves", {0, 0}, {1, 0}, 5, {2}},
        {"crosses twice, reported once at entry", {-5, 0}, {1, 0}, 10, {3}},
        {"ends on it", {0, 0}, {1, 0}, 2, {2}},
        {"ends just short", {0, 0}, {1, 0}, 1.99f, {}},
        {"through a corner", {0, 0}, {1, 1}, 5, {std::sqrt(8.0f)}},
        {"touches a corner from outside", {-4, 0}, {1, 1}, 10, {std::sqrt(8.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hits = world().raycastAll(c.from, c.dir, c.length);
        // Fatal, because the loop below indexes the expected distances by the number of hits.
        ASSERT_EQ(hits.size(), c.distances.size());
        for (std::size_t i = 0; i < hits.size(); ++i)
            EXPECT_NEAR(hits[i].distance, c.distances[i], kTol);
    }
}

TEST_F(PhysicsTest, ZeroLengthRayIsThePointQuery) {
    box("Box", {0, 0}, {2, 2});
    object("Disc").addComponent<CircleCollider2D>();
    ring("Ring", {0, 0}, 3);
    auto& tri = object("Tri").addComponent<PolygonCollider2D>();
    // At the height of the origin this triangle spans x from -0.5 to 0.5, so the point is well
    // inside.
    tri.paths = {{{-1, -1}, {1, -1}, {0, 1}}};
    tri.shapeChanged();
    box("Elsewhere", {5, 5});

    EXPECT_THAT(names(world().overlapPointAll({0, 0})), ElementsAre("Box", "Disc", "Tri"));
    EXPECT_THAT(names(world().overlapPointAll({3, 0})),
                IsEmpty()); // on the ring: outlines hold no point
    // There are two ways to have no length: a direction with length 0, and a zero direction with
    // length 7. The second cannot be normalised, so it must be recognised before the direction is
    // divided by its magnitude.
    for (const auto& hits :
         {world().raycastAll({0, 0}, {1, 0}, 0), world().raycastAll({0, 0}, {0, 0}, 7)}) {
        EXPECT_THAT(names(hits), ElementsAre("Box", "Disc", "Tri"));
        for (const auto& h : hits) {
            EXPECT_EQ(h.distance, 0);
            EXPECT_EQ(h.point, (Vec2{0, 0}));
        }
    }
    // Three solids hold the point at distance 0, and the tie goes to the one added first.
    EXPECT_EQ(world().raycast({0, 0}, {0, 0}, 0).collider->object().name(), "Box");
}

TEST_F(PhysicsTest, SolidContainingTheOriginIsHitAtDistanceZero) {
    box("Around", {0, 0}, {4, 4});
    box("Ahead", {5, 0});
    // The origin lies inside Around, so there is no surface to take a normal from at distance 0.
    // The expected normal points back against the ray, and the hit point is the origin itself.
    const auto hits = world().raycastAll({1, 0.5f}, {1, 0}, 10);
    EXPECT_THAT(names(hits), ElementsAre("Around", "Ahead"));
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, (Vec2{1, 0.5f}));
    EXPECT_NEAR(hits[0].normal.x, -1, kTol);
}

TEST_F(PhysicsTest, FirstHitHonoursLayerMaskAndDistance) {
    box("UiNear", {2, 0}, {1, 1}, Layers::UI);
    box("GroundFar", {6, 0}, {1, 1}, Layers::Ground);
    const int ground = Layers::mask("Ground");

    // The box on the UI layer is nearer but must not hide the masked one behind it. Ground is
    // entered at 6 - 0.5 = 5.5, which is 0.55 of the length 10, even though the direction has
    // length 3.
    const auto hit = world().raycast({0, 0}, {3, 0}, 10, ground);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->object().name(), "GroundFar");
    EXPECT_NEAR(hit.distance, 5.5f, kTol);
    EXPECT_NEAR(hit.fraction, 0.55f, kTol);
    EXPECT_EQ(world().raycast({0, 0}, {1, 0}, 10).collider->object().name(), "UiNear");
    // One tenth short of the near side at 5.5, so the box is out of reach.
    EXPECT_FALSE(world().raycast({0, 0}, {1, 0}, 5.4f, ground));
    // A layer name that does not exist gives a mask that matches none of the colliders here.
    EXPECT_FALSE(world().raycast({0, 0}, {1, 0}, 10, Layers::mask("Nope")));
    EXPECT_THAT(names(world().raycastAll({0, 0}, {1, 0}, 10, Layers::mask("UI"))),
                ElementsAre("UiNear"));
    EXPECT_THAT(names(world().overlapPointAll({6, 0}, Layers::mask("UI"))), IsEmpty());
}

TEST_F(PhysicsTest, DisabledColliderAndInactiveObjectAreNeverReported) {
    auto& disabled = box("Disabled", {0, 0});
    auto& parent = object("Parent");
    auto& child = scene.createObject("Child", &parent);
    // The child's own collider stays enabled. It has to vanish only because its parent is
    // inactive.
    child.addComponent<BoxCollider2D>();
    disabled.setEnabled(false);
    parent.setActive(false);

    // Joins the results of all four kinds of query, so one emptiness check covers them and a
    // failure shows the names that slipped through.
    const auto everything = [&] {
        std::vector<std::string> out = names(world().overlapPointAll({0, 0}));
        for (auto& n : names(world().raycastAll({-3, 0}, {1, 0}, 6)))
            out.push_back(n);
        for (auto& n : names(world().overlapCircleAll({0, 0}, 1)))
            out.push_back(n);
        if (auto hit = world().raycast({-3, 0}, {1, 0}, 6))
            out.push_back(hit.collider->object().name());
        return out;
    };
    EXPECT_THAT(everything(), IsEmpty());

    // The two come back in the order they were created, so the expected list is the same whether a
    // returning collider keeps its old rank or gets a new one.
    disabled.setEnabled(true);
    parent.setActive(true);
    EXPECT_THAT(names(world().overlapPointAll({0, 0})), ElementsAre("Disabled", "Child"));
}

TEST_F(PhysicsTest, MovedOrChangedColliderIsFoundWhereItIsNow) {
    auto& moved = box("Moved", {0, 0});
    auto& carrier = object("Carrier");
    scene.createObject("Carried", &carrier).addComponent<CircleCollider2D>();
    auto& grown = box("Grown", {0, 10});
    // This query must come before the changes below. It makes the world record where the colliders
    // are, so the later queries test that stale positions are replaced and not just a first build.
    ASSERT_THAT(names(world().overlapPointAll({0, 0})), ElementsAre("Moved", "Carried")); // filed

    // Moving an object needs no call to shapeChanged, and the child collider must follow its
    // carrier. Editing the size field does need the call.
    moved.object().setPosition({20, 0, 0});
    carrier.setPosition({-20, 0, 0});
    grown.size = {10, 1};
    grown.shapeChanged();

    EXPECT_THAT(names(world().overlapPointAll({0, 0})), IsEmpty());
    EXPECT_THAT(names(world().overlapPointAll({20, 0})), ElementsAre("Moved"));
    // The ray runs from -25 to 25, so it meets the carried disc near -20 before the moved box near
    // 20.
    EXPECT_THAT(names(world().raycastAll({-25, 0}, {1, 0}, 50)), ElementsAre("Carried", "Moved"));
    EXPECT_THAT(names(world().overlapPointAll({4.5f, 10})), ElementsAre("Grown"));
}

TEST_F(PhysicsTest, CircleOverlapIncludesOutlinesWithinReach) {
    box("BoxAround", {0, 0}, {0.2f, 0.2f});
    // The disc's nearest point is at 1.5 - 0.5 = 1.0, exactly the radius of the first query, so
    // touching counts as overlap. The second query, with radius 0.85, falls short of both this
    // disc and the edge at 0.9.
    auto& disc = object("DiscTouching", {1.5f, 0}).addComponent<CircleCollider2D>();
    disc.radius = 0.5f;
    disc.shapeChanged();
    auto& edge = object("EdgeNear", {0, -1.5f}).addComponent<EdgeCollider2D>();
    edge.points = {{-5, 0.6f}, {5, 0.6f}}; // 0.9 below the centre
    edge.shapeChanged();
    ring("RingEnclosing", {0, 0}, 3); // the disc lies wholly inside: no segment within reach
    box("BoxFar", {0, 5});

    EXPECT_THAT(names(world().overlapCircleAll({0, 0}, 1)),
                ElementsAre("BoxAround", "DiscTouching", "EdgeNear"));
    EXPECT_THAT(names(world().overlapCircleAll({0, 0}, 0.85f)), ElementsAre("BoxAround"));
}

TEST_F(PhysicsTest, RotatedAndScaledShapesFollowTheTransform) {
    // Turned by 45 degrees, the square of side 2 covers the points where |x| + |y| is at most
    // sqrt(2), about 1.414. That takes in (1.35, 0), but not (0.8, 0.8) with its sum of 1.6,
    // although an unturned box would hold both the other way round.
    auto& turned = box("Turned", {0, 0}, {2, 2});
    turned.object().setLocalEulerAngles({0, 0, 45});
    auto& parent = object("Parent", {10, 0});
    // Only x is doubled. The box's offset of 0.5 becomes 1 and its width of 1 becomes 2, which
    // puts its centre at x = 11. The ball's local height of 5 is unchanged, but its radius doubles
    // to 1, so it reaches up to y = 6.
    parent.setLocalScale({2, 1, 1});
    auto& stretched = scene.createObject("Stretched", &parent).addComponent<BoxCollider2D>();
    stretched.offset = {0.5f, 0};
    auto& ball = scene.createObject("Ball", &parent).addComponent<CircleCollider2D>();
    ball.object().setLocalPosition({0, 5, 0});

    struct Case {
        Vec2 p;
        bool inTurned, inStretched, inBall;
    };
    const Case cases[] = {
        {{1.35f, 0}, true, false, false},    // a corner of the diamond reaches sqrt(2)
        {{0.8f, 0.8f}, false, false, false}, // beyond its edge
        {{11.9f, 0}, false, true, false},    // offset and width both doubled: x in [10, 12]
        {{9.9f, 0}, false, false, false},
        {{10, 5.9f}, false, false, true}, // radius 0.5 scaled by the larger scale, 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(turned.overlapPoint(c.p), c.inTurned);
        EXPECT_EQ(stretched.overlapPoint(c.p), c.inStretched);
        EXPECT_EQ(ball.overlapPoint(c.p), c.inBall);
    }
    // The bounds are those of the turned shape, so they reach its corners at sqrt(2) and not the 1
    // of the unturned box.
    const Bounds b = turned.bounds();
    EXPECT_NEAR(b.max().x, std::sqrt(2.0f), kTol);
    EXPECT_NEAR(b.min().y, -std::sqrt(2.0f), kTol);
    EXPECT_NEAR(stretched.bounds().min().x, 10, kTol);
    EXPECT_NEAR(stretched.worldSize().x, 2, kTol);
    EXPECT_NEAR(stretched.worldSize().y, 1, kTol);
}

TEST_F(PhysicsTest, ConcavePolygonWithHoleByEvenOdd) {
    auto& poly = object("Poly").addComponent<PolygonCollider2D>();
    // A C shape open to the right, and a separate square with a square hole.
    poly.paths = {{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {3, 2}, {3, 3}, {0, 3}},
                  {{5, 0}, {8, 0}, {8, 3}, {5, 3}},
                  {{6, 1}, {7, 1}, {7, 2}, {6, 2}}};
    poly.shapeChanged();
    struct Case {
        Vec2 p;
        bool inside;
    };
    // Inside means an odd number of outline crossings on the way out, counted over all paths
    // together. To the right of (5.5, 1.5) lie sides at 6, 7 and 8, so it is inside; from (6.5,
    // 1.5) only 7 and 8 remain, so it is in the hole. A point exactly on a side counts as inside.
    const Case cases[] = {{{0.5f, 1.5f}, true}, {{2, 1.5f}, false},   {{2, 0.5f}, true},
                          {{2, 2.5f}, true},    {{5.5f, 1.5f}, true}, {{6.5f, 1.5f}, false},
                          {{1, 1.5f}, true}, // on an edge
                          {{4, 1.5f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(poly.overlapPoint(c.p), c.inside);
        EXPECT_EQ(world().overlapPointAll(c.p).size(), c.inside ? 1u : 0u);
    }
    // From inside the notch a ray meets the polygon at the back of the C.
    const auto hit = world().raycast({2, 1.5f}, {-1, 0}, 5);
    ASSERT_TRUE(hit);
    // The notch ends at x = 1, one unit left of the start, and the side there faces right, against
    // the ray.
    EXPECT_NEAR(hit.distance, 1, kTol);
    EXPECT_NEAR(hit.normal.x, 1, kTol);
}

// Every change that could leave the world's copy of a shape behind: after
// each step, in order, the world's queries answer as the colliders' own
// shapes do when asked one by one.
TEST_F(PhysicsTest, QueriesFollowEveryChangeAsTheCollidersOwnShapesDo) {
    auto tile = std::make_shared<Tile>();
    tile->sprite = std::make_shared<Sprite>();
    auto& islandObject = object("Island", {0, 4});
    auto& map = islandObject.addComponent<Tilemap>();
    // Ragged, so that the outline has more segments than one run holds.
    const auto fillIsland = [&] {
        // Leaves out the 12 of 49 cells on the diagonals where x + y is -3, 1 or 5, and fills the
        // other 37. As the lambda only sets tiles and never clears one, refilling the whole island
        // needs an emptied map or one whose tiles belong to the pattern.
        for (int x = -3; x <= 3; ++x)
            for (int y = -3; y <= 3; ++y)
                if ((x * 7 + y * 3 + 21) % 4 != 0) map.setTile({x, y, 0}, tile);
    };
    fillIsland();
    // Added to a map that is already filled. The later steps edit the map alone, so those edits
    // have to reach this collider without a call from the test.
    auto& island = islandObject.addComponent<TilemapCollider2D>();

    auto& moving = box("Box", {0, 0}, {1.5f, 1});
    auto& disc = object("Disc", {3, 1}).addComponent<CircleCollider2D>();
    auto& poly = object("Poly", {-3, 0}).addComponent<PolygonCollider2D>();
    poly.paths = {{{-1, -1}, {1, -1}, {0, 1}}};
    poly.shapeChanged();
    auto& edge = ring("Ring", {0, -3}, 1);
    auto& carrier = object("Carrier", {4, -3});
    auto& carried = scene.createObject("Carried", &carrier).addComponent<BoxCollider2D>();
    // Borrowed pointers, in creation order. Steps that create a collider append it here, so the
    // expected results take it into account from that step on.
    std::vector<Collider2D*> colliders{&island, &moving, &disc, &poly, &edge, &carried};

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // Each step builds on the state the previous ones left, so moving or removing one changes what
    // the later ones test. The new collider, for instance, is added while the ring is disabled, so
    // that the ring comes back to a world in which its former place may have been taken.
    const Step steps[] = {
        {"as built", [] {}},
        {"a box nudged within its filing margin",
         [&] { moving.object().setPosition({0.03f, 0.02f, 0}); }},
        {"the box moved far", [&] { moving.object().setPosition({6, 5, 0}); }},
        {"the box turned", [&] { moving.object().setLocalEulerAngles({0, 0, 30}); }},
        {"a disc grown", [&] {
             disc.radius = 2;
             disc.shapeChanged();
         }},
        {"a polygon given more points than it had", [&] {
             poly.paths = {{{-1, -1}, {1, -1}, {1.5f, 0}, {1, 1}, {-1, 1}, {-1.5f, 0}}};
             poly.shapeChanged();
         }},
        {"the polygon given fewer", [&] {
             poly.paths = {{{-2, -1}, {2, -1}, {0, 2}}};
             poly.shapeChanged();
         }},
        {"a ring disabled", [&] { edge.setEnabled(false); }},
        {"a new collider where the ring was",
         [&] { colliders.push_back(&object("Late", {0, -3}).addComponent<CircleCollider2D>()); }},
        {"the ring enabled again", [&] { edge.setEnabled(true); }},
        {"a carrier moved with its child", [&] { carrier.setPosition({-5, -4, 0}); }},
        {"the carrier deactivated", [&] { carrier.setActive(false); }},
        {"the box disabled, an edge added in its stead", [&] {
             moving.setEnabled(false);
             auto& e = object("Edge", {6, 5}).addComponent<EdgeCollider2D>();
             e.points = {{-1, 0}, {1, 0.5f}};
             colliders.push_back(&e);
         }},
        {"a cell added to the island", [&] { map.setTile({4, 0, 0}, tile); }},
        {"the island cut down to one cell", [&] {
             map.clearAllTiles();
             map.setTile({0, 0, 0}, tile);
         }},
        {"the island grown again", fillIsland},
        {"the island moved", [&] { islandObject.setPosition({1, 3, 0}); }},
    };

    using Hit = std::tuple<float, std::string, float, float>; // fraction, name, normal
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        for (float x = -8; x <= 8; x += 2)
            for (float y = -8; y <= 8; y += 2)
                for (int k = 0; k < 8; ++k) {
                    // The extra 0.1 radian turns the eight directions away from the axes and
                    // diagonals, so rays do not run along the sides of unturned boxes.
                    const float a = static_cast<float>(k) * kPi / 4 + 0.1f;
                    const Vec2 origin{x, y}, direction{std::cos(a), std::sin(a)};
                    const float length = 12;
                    // Normalises before scaling, because the fractions and normals are compared
                    // exactly. A direction built from cosine and sine may miss length 1 by a
                    // rounding error, and that would be enough to change the last bit of the
                    // result.
                    const Vec2 delta = direction.normalized() * length;
                    std::vector<Hit> want, got;
                    for (Collider2D* c : colliders)
                        if (c->isActiveAndEnabled())
                            if (auto h = c->worldShape().cast(origin, delta))
                                want.emplace_back(h->t, c->object().name(), h->normal.x,
                                                  h->normal.y);
                    for (const auto& h : world().raycastAll(origin, direction, length))
                        got.emplace_back(h.fraction, h.collider->object().name(), h.normal.x,
                                         h.normal.y);
                    // Expected hits come in creation order and the world's come by distance, so
                    // both are sorted. The order of the results is therefore not tested here.
                    std::sort(want.begin(), want.end());
                    std::sort(got.begin(), got.end());
                    ASSERT_EQ(got, want) << "ray from " << x << "," << y << " toward " << k;
                }
        // Half-unit steps put many points exactly on corners and sides, where the world and the
        // colliders must take the same side of the boundary.
        for (float x = -8; x <= 8; x += 0.5f)
            for (float y = -8; y <= 8; y += 0.5f) {
                const Vec2 p{x, y};
                std::vector<std::string> wantInside, wantNear;
                for (Collider2D* c : colliders) {
                    // worldShape is asked directly here, so colliders that are disabled or under
                    // an inactive parent must be left out by hand.
                    if (!c->isActiveAndEnabled()) continue;
                    if (c->overlapPoint(p)) wantInside.push_back(c->object().name());
                    if (c->worldShape().overlapsDisc(p, 0.7f))
                        wantNear.push_back(c->object().name());
                }
                auto gotInside = names(world().overlapPointAll(p));
                auto gotNear = names(world().overlapCircleAll(p, 0.7f));
                for (auto* v : {&wantInside, &wantNear, &gotInside, &gotNear})
                    std::sort(v->begin(), v->end());
                ASSERT_EQ(gotInside, wantInside) << "point " << x << "," << y;
                ASSERT_EQ(gotNear, wantNear) << "disc at " << x << "," << y;
            }
    }
}

TEST(PhysicsFacade, QueriesTheCurrentSceneAndNothingWithoutOne) {
    {
        // The inner block ends the scene's life before the second half, which needs a state with
        // no current scene.
        Scene scene(0);
        scene.activate();
        scene.createObject("Box").addComponent<BoxCollider2D>();
        EXPECT_EQ(Physics2D::overlapPointAll({0, 0}).size(), 1u);
        EXPECT_EQ(Physics2D::raycastAll({-2, 0}, {1, 0}, 4).size(), 1u);
        EXPECT_TRUE(Physics2D::raycast({-2, 0}, {1, 0}, 4));
        // The circle reaches back from x = 1 to 0, past the default box's right side at 0.5.
        EXPECT_EQ(Physics2D::overlapCircleAll({1, 0}, 1).size(), 1u);
    }
    // If a scene were still current, the empty results below would prove nothing, so the test
    // stops here.
    ASSERT_EQ(Scene::current(), nullptr);
    EXPECT_THAT(Physics2D::overlapPointAll({0, 0}), IsEmpty());
    EXPECT_THAT(Physics2D::raycastAll({-2, 0}, {1, 0}, 4), IsEmpty());
    EXPECT_FALSE(Physics2D::raycast({-2, 0}, {1, 0}, 4));
    EXPECT_THAT(Physics2D::overlapCircleAll({1, 0}, 1), IsEmpty());
}

// ---------------------------------------------------------------------------
// The surface walk: ray after ray toward one side, each from just past the
// previous hit, counting crossings per object name in first-hit order.

using Counts = std::vector<std::pair<std::string, int>>;

// Starts at from and moves along x, with side being 1 for right and -1 for left. Only the Ground
// layer is seen. The limit of 100 rays guarantees an end, and also caps the crossings that can be
// counted.
Counts walk(PhysicsWorld& world, Vec2 from, float side) {
    Counts counts;
    Vec2 o = from;
    for (int guard = 0; guard < 100; ++guard) {
        const auto hit = world.raycast(o, {side, 0}, 500, Layers::mask("Ground"));
        if (!hit) break;
        const std::string& name = hit.collider->object().name();
        // A linear search over a vector keeps the names in the order they were first hit, which
        // the expected lists rely on. A sorted map would lose that order.
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const auto& c) { return c.first == name; });
        if (it == counts.end())
            counts.push_back({name, 1});
        else
            ++it->second;
        // A ray that starts on a segment hits it at distance 0, so starting again at the hit
        // itself would count the same crossing over and over. The step also sets the resolution:
        // two crossings less than 0.1 apart along the walk can be counted as one.
        o = hit.point + Vec2{0.1f * side, 0};
    }
    return counts;
}

// A crowd as close as the densest layout of the way-point bench, with rays
// long enough to cross many rows and columns of the broad phase, some from
// inside colliders: every ray's hits are, to the bit, those of the colliders'
// own shapes asked one by one, and its first hit the nearest of them, ties
// going to the earliest registered.
TEST_F(PhysicsTest, CrowdedRaysAnswerAsEveryShapeAskedInTurn) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> pos(0, 64), size(0.5f, 2), unit(0, 1);
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < 320; ++i) {
        auto& o = object("C" + std::to_string(i), {pos(rng), pos(rng)});
        // A random turn for each collider, so that boxes and edges seldom line up with the axes or
        // the cells.
        o.setLocalEulerAngles({0, 0, 360 * unit(rng)});
        const float s = size(rng);
        Collider2D* c = nullptr;
        // Cycles through the four kinds, 80 colliders each. The polygon is dented on its right
        // side at (s / 2, 0), so a single ray can enter it twice and must still yield one hit.
        switch (i % 4) {
        case 0: {
            auto& box = o.addComponent<BoxCollider2D>();
            box.size = {s, s * 0.7f};
            c = &box;
            break;
        }
        case 1: {
            auto& disc = o.addComponent<CircleCollider2D>();
            disc.radius = s / 2;
            c = &disc;
            break;
        }
        case 2: {
            auto& poly = o.addComponent<PolygonCollider2D>();
            poly.paths = {{{-s, -s / 2}, {s, -s / 2}, {s / 2, 0}, {s, s / 2}, {-s, s / 2}}};
            c = &poly;
            break;
        }
        default: {
            auto& edge = o.addComponent<EdgeCollider2D>();
            edge.points = {{-s, 0}, {0, s / 2}, {s, 0}};
            c = &edge;
            break;
        }
        }
        // Called through the base pointer once the fields are set, so one call covers all four
        // kinds.
        c->shapeChanged();
        colliders.push_back(c);
    }

    using Hit = std::tuple<float, std::size_t, float, float>; // fraction, index, normal
    for (int q = 0; q < 400; ++q) {
        const float a = 2 * kPi * unit(rng);
        const Vec2 origin{pos(rng), pos(rng)}, direction{std::cos(a), std::sin(a)};
        // Every fourth ray is 0.5 to 3.5 long and often ends near where it began; the others run
        // for 10 to 30.
        const float length = q % 4 == 0 ? 0.5f + 3 * unit(rng) : 10 + 20 * unit(rng);
        const Vec2 delta = direction.normalized() * length;
        std::vector<Hit> want, got;
        for (std::size_t i = 0; i < colliders.size(); ++i)
            if (auto h = colliders[i]->worldShape().cast(origin, delta))
                want.emplace_back(h->t, i, h->normal.x, h->normal.y);
        // The position in colliders equals the order of registration, which lets it serve as the
        // tie-break in the sorted list.
        const auto indexOf = [&](const Collider2D* c) {
            return static_cast<std::size_t>(std::find(colliders.begin(), colliders.end(), c) -
                                            colliders.begin());
        };
        for (const auto& h : world().raycastAll(origin, direction, length))
            got.emplace_back(h.fraction, indexOf(h.collider), h.normal.x, h.normal.y);
        // Only the expected hits are sorted, by fraction and then by index. The world's list is
        // compared as it came, so its order is under test too.
        std::sort(want.begin(), want.end());
        ASSERT_EQ(got, want) << "ray " << q; // nearest first, ties by registration
        const RaycastHit2D first = world().raycast(origin, direction, length);
        if (want.empty()) {
            ASSERT_FALSE(first) << "ray " << q;
        } else {
            // The single-hit query may stop early, so it is checked separately against the first
            // entry of the sorted list, including which collider wins a tie.
            ASSERT_EQ(Hit(first.fraction, indexOf(first.collider), first.normal.x, first.normal.y),
                      want.front())
                << "ray " << q;
        }
    }
}

TEST_F(PhysicsTest, SurfaceWalkCountsEachCrossingOnce) {
    struct Outline {
        const char* name;
        Vec2 centre;
        float half;
        // A square standing on a corner: a level walk through its centre
        // runs exactly through two vertices.
        bool diamond = false;
    };
    struct Case {
        const char* what;
        std::vector<Outline> outlines;
        Vec2 point;
        Counts right, left;
    };
    // The count is odd on a side when the point lies inside that outline, and even when it lies
    // outside. Between the two squares, the right one spans x from 7 to 13 and is crossed twice.
    // In the nested case the inner square comes first at 2, then the outer at 10. At the diamond's
    // vertex two sides meet, but the ray reports the collider once and the next one starts past
    // it.
    const std::vector<Case> cases = {
        {"inside one", {{"SurfaceA", {0, 0}, 5}}, {1, 1}, {{"SurfaceA", 1}}, {{"SurfaceA", 1}}},
        {"between two",
         {{"SurfaceA", {-10, 0}, 3}, {"SurfaceB", {10, 0}, 3}},
         {0, 0},
         {{"SurfaceB", 2}},
         {{"SurfaceA", 2}}},
        {"nested",
         {{"SurfaceA", {0, 0}, 10}, {"SurfaceB", {0, 0}, 2}},
         {0.5f, 0},
         {{"SurfaceB", 1}, {"SurfaceA", 1}},
         {{"SurfaceB", 1}, {"SurfaceA", 1}}},
        {"inside one, another to its right",
         {{"SurfaceA", {0, 0}, 5}, {"SurfaceC", {12, 0}, 3}},
         {0, 0},
         {{"SurfaceA", 1}, {"SurfaceC", 2}},
         {{"SurfaceA", 1}}},
        {"through the vertices of a diamond",
         {{"SurfaceA", {0, 0}, 5, true}},
         {0, 0},
         {{"SurfaceA", 1}},
         {{"SurfaceA", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case keeps the outlines of one out of the next. The walks must use
        // its own physics, since world() still belongs to the fixture's scene.
        Scene local(0);
        local.activate();
        for (const Outline& o : c.outlines) {
            auto& obj = local.createObject(o.name);
            // The walk masks for this layer, so an outline left on the default one would not be
            // counted.
            obj.setLayer(Layers::Ground);
            obj.setPosition(Vec3(o.centre));
            auto& e = obj.addComponent<EdgeCollider2D>();
            const float h = o.half;
            e.points = o.diamond ? std::vector<Vec2>{{h, 0}, {0, h}, {-h, 0}, {0, -h}}
                                 : std::vector<Vec2>{{-h, -h}, {h, -h}, {h, h}, {-h, h}};
            e.closed = true;
        }
        EXPECT_EQ(walk(local.physics(), c.point, 1), c.right);
        EXPECT_EQ(walk(local.physics(), c.point, -1), c.left);
    }
}

} // namespace
} // namespace tavi
