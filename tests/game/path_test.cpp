// The path queries: surfaces by crossing counts, the rules of a straight
// walk, and the order in which way points are tried.

#include "path_fixture.hpp"

#include "world/tavi_controller.hpp"

#include "platform/log.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/physics2d.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavi {
namespace {

using test::PathWorld;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Optional;

// Checks three static queries on small worlds built in code: which surface holds a point, whether
// a straight walk is allowed, and which way point leads round an obstacle. Most tests are tables
// whose cases each get a fresh world, so colliders of one case cannot affect the next. Building a
// world runs one frame, which gives Path the layer mask its surface query needs. The search for
// way points is also compared, over a grid of targets, with a plain search that tries the
// candidates one by one.
TEST(PathGetSurface, CountsCrossingsOnBothSides) {
    struct Outline {
        const char* name;
        Vec2 min, max;
    };
    struct Case {
        const char* what;
        std::vector<Outline> outlines;
        Vec2 point;
        // Empty when the point is on no surface.
        std::optional<std::string> expected;
    };
    // An outline holds the point when it is crossed an odd number of times. From (-2, 0), going
    // right meets SurfaceC at 1 and 4 and SurfaceA at 5, so C counts two and A one, and the point
    // is on A. Between two outlines each is crossed twice on its side and neither counts. Where
    // outlines are nested, the inner one is expected.
    const Case cases[] = {
        {"inside a single outline", {{"SurfaceA", {-5, -5}, {5, 5}}}, {0, 0}, "SurfaceA"},
        {"between two outlines",
         {{"SurfaceA", {-10, -2}, {-4, 2}}, {"SurfaceB", {4, -2}, {10, 2}}},
         {0, 0},
         std::nullopt},
        {"inside an outline nested in a larger one",
         {{"SurfaceA", {-10, -10}, {10, 10}}, {"SurfaceB", {-3, -3}, {3, 3}}},
         {0, 0},
         "SurfaceB"},
        {"beside an outline lying wholly to the right",
         {{"SurfaceA", {-5, -5}, {5, 5}}, {"SurfaceC", {1, -1}, {4, 1}}},
         {-2, 0},
         "SurfaceA"},
        {"outside every outline", {{"SurfaceA", {-5, -5}, {5, 5}}}, {8, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathWorld world;
        for (const Outline& o : c.outlines)
            world.surface(o.name, o.min, o.max);
        EXPECT_EQ(Path::GetSurface(Vec3(c.point)), c.expected);
    }
}

TEST(PathGetSurface, OnlyOutlinesOnTheGroundLayerCount) {
    PathWorld world;
    // The origin lies inside this outline, so the layer alone makes the query fail.
    world.surface("SurfaceA", {-5, -5}, {5, 5}).setLayer(Layers::Default);
    EXPECT_EQ(Path::GetSurface({0, 0, 0}), std::nullopt);
}

TEST(PathGetSurface, FindsNothingBeforeAPathHasRunItsFirstFrame) {
    PathWorld world;
    world.surface("SurfaceA", {-5, -5}, {5, 5});
    // The world's constructor has already run a frame, so the mask is cleared by hand to get back
    // the state before it.
    Path::layerMask = 0;
    EXPECT_EQ(Path::GetSurface({0, 0, 0}), std::nullopt);
}

// From the origin, going left crosses SurfaceA at -4 and -10 and going right crosses SurfaceB at 4
// and 10, which gives the two counts of 2 expected in the log.
TEST(PathGetSurface, PrintLogsWhatAFailedQueryCrossed) {
    PathWorld world;
    world.surface("SurfaceA", {-10, -2}, {-4, 2});
    world.surface("SurfaceB", {4, -2}, {10, 2});
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous one has to be put back before that
    // vector goes away. Each line is copied into a string, as a string_view does not own its text.
    const Log::Sink previous =
        Log::setSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });

    EXPECT_EQ(Path::GetSurface({0, 0, 0}, false), std::nullopt);
    EXPECT_THAT(lines, IsEmpty());
    EXPECT_EQ(Path::GetSurface({0, 0, 0}, true), std::nullopt);
    Log::setSink(previous);

    EXPECT_THAT(lines, Contains(HasSubstr("left hit (-4.0")));
    EXPECT_THAT(lines, Contains(HasSubstr("right SurfaceB 2")));
    EXPECT_THAT(lines, Contains(HasSubstr("left SurfaceA 2")));
}

// A world for one ClearPath case, the walker placed at the start.
using Build = std::function<void(PathWorld&)>;

TEST(PathClearPath, DistanceAndTagRules) {
    struct Case {
        const char* what;
        // Left empty for a world without colliders.
        Build setup;
        Vec2 start, end;
        bool checkSurface;
        bool expected;
    };
    // Holds both (0, 0) and (10, 0), so a walk between them starts and ends on the same surface.
    const auto island = [](PathWorld& w) { w.surface("SurfaceA", {-20, -20}, {20, 20}); };
    const auto barrier = [](PathWorld& w) { w.region("Rocks", "Tiles", {4, -3}, {5, 3}); };
    // The rules the cases pin down: a walk under one unit is refused and one of exactly one unit
    // is allowed. InteractiveObject blocks unless the walker starts inside it. SubSurface blocks
    // only when the walk ends in it. Tiles block unless the walker starts inside them or, with the
    // surface test on, walks from off every surface onto one.
    const Case cases[] = {
        {"shorter than one unit", {}, {0, 0}, {0.99f, 0}, false, false},
        {"shorter than one unit, surface test on", {}, {0, 0}, {0, 0.99f}, true, false},
        {"one unit in an empty world", {}, {0, 0}, {1, 0}, false, true},
        {"one unit in an empty world, surface test on", {}, {0, 0}, {0, 1}, true, true},
        {"to a tappable object",
         [](PathWorld& w) {
             w.region("Box", "InteractiveObject", {9, -1}, {11, 1});
         },
         {0, 0},
         {10, 0},
         false,
         false},
        {"into a forbidden region",
         [](PathWorld& w) {
             w.region("Pond", "SubSurface", {9, -1}, {11, 1});
         },
         {0, 0},
         {10, 0},
         false,
         false},
        {"across a forbidden region",
         [](PathWorld& w) {
             // The same tag as in the case before, but the region ends at x = 6 and the walk at
             // 10, so it is only crossed.
             w.region("Pond", "SubSurface", {4, -1}, {6, 1});
         },
         {0, 0},
         {10, 0},
         false,
         true},
        {"across a tappable object",
         [](PathWorld& w) {
             w.region("Box", "InteractiveObject", {4, -1}, {6, 1});
         },
         {0, 0},
         {10, 0},
         false,
         false},
        {"out of the tappable object the walker stands in",
         [](PathWorld& w) {
             // Reaches from behind the start to x = 6, so the walker leaves it without ever
             // entering it.
             w.region("Box", "InteractiveObject", {-1, -1}, {6, 1});
         },
         {0, 0},
         {10, 0},
         false,
         true},
        {"across a barrier from a surface",
         [&](PathWorld& w) {
             island(w);
             barrier(w);
         },
         {0, 0},
         {10, 0},
         true,
         false},
        {"across a barrier from off every surface onto one",
         [](PathWorld& w) {
             // The surface begins at x = 8: the start is on none and the end is on this one, which
             // lifts the barrier at 4 to 5. The next case has the same world and differs only in
             // the flag.
             w.surface("SurfaceA", {8, -5}, {20, 5});
             w.region("Rocks", "Tiles", {4, -3}, {5, 3});
         },
         {0, 0},
         {10, 0},
         true,
         true},
        {"across a barrier from off every surface, surface test off",
         [](PathWorld& w) {
             w.surface("SurfaceA", {8, -5}, {20, 5});
             w.region("Rocks", "Tiles", {4, -3}, {5, 3});
         },
         {0, 0},
         {10, 0},
         false,
         false},
        {"across a barrier from off every surface to off every surface",
         barrier,
         {0, 0},
         {10, 0},
         true,
         false},
        {"out of a barrier the walker stands in, onto a surface",
         [&](PathWorld& w) {
             // Holds the start at (0, 0), which lets the walker out even though both ends are on a
             // surface.
             island(w);
             w.region("Rocks", "Tiles", {-1, -3}, {5, 3});
         },
         {0, 0},
         {10, 0},
         true,
         true},
        {"over a surface's own edge when it is a barrier",
         [](PathWorld& w) {
             // The outline itself carries the barrier's tag, so the walk is stopped where it
             // crosses the edge at x = 5.
             w.surface("SurfaceA", {-5, -5}, {5, 5}, "Tiles");
         },
         {0, 0},
         {10, 0},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathWorld world;
        if (c.setup) c.setup(world);
        EXPECT_EQ(Path::ClearPath(c.start, c.end, world.walker(c.start), c.checkSurface),
                  c.expected);
    }
}

TEST(PathClearPath, ATappableHoldingTavisWholeBoxDoesNotBlockAnyWalker) {
    PathWorld world;
    world.region("Stage", "InteractiveObject", {3, -4}, {12, 4});
    auto& tavi = world.scene().createObject("Tavi");
    auto& box = tavi.addComponent<BoxCollider2D>();
    box.size = {1, 2};
    box.shapeChanged();
    // ClearPath is handed only the walker, so Tavi's box reaches it through this static pointer.
    TaviController::taviCollider = &box;
    struct Case {
        const char* what;
        Vec2 tavi, end;
        bool expected;
    };
    // The stage spans x from 3 to 12. At x = 6 her box covers 5.5 to 6.5 and lies wholly inside;
    // at x = 12 it covers 11.5 to 12.5 and sticks out. In the last case the end (6, 2) is on the
    // stage, which refuses the walk whatever her box does.
    const Case cases[] = {
        {"her box inside it: crossed", {6, 0}, {15, 0}, true},
        {"her box half out of it: blocked", {12, 0}, {15, 0}, false},
        {"her box inside it, but the walk ends in it", {6, 0}, {6, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No frame runs between this move and the query, so the box has to follow its object at
        // once.
        tavi.setLocalPosition(Vec3(c.tavi));
        EXPECT_EQ(Path::ClearPath({0, 0}, c.end, world.walker({0, 0}), false), c.expected);
    }
}

// A thin wall across the straight line from (0, 0) to (10, 0); the way
// round it is as short on either side unless the wall is longer on one.
struct WallCase {
    const char* what;
    const char* tag;
    // The wall's extent in y; in x it always runs from 4.9 to 5.1.
    float wallBottom, wallTop;
    Vec2 expected;
};

TEST(PathPathFind, TriesTheClockwiseSideFirst) {
    // The expected point comes from the third sideways step: the target moves from (10, 0) by 2 *
    // 0.125 * 10 = 2.5 to (10, -2.5), and half the way there is (5, -1.25), just past the wall's
    // end at -1. One step less gives (5, -0.625), which is inside the wall. With the lower side
    // closed down to -30 the mirrored point above is taken.
    const WallCase cases[] = {
        // v = (10, 0) turned clockwise is (0, -1): below the line.
        {"equal sides, a tappable wall", "InteractiveObject", -1, 1, {5, -1.25f}},
        {"equal sides, a barrier", "Tiles", -1, 1, {5, -1.25f}},
        {"the clockwise side closed", "Tiles", -30, 1, {5, 1.25f}},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.what);
        PathWorld world;
        world.surface("SurfaceA", {-40, -40}, {40, 40});
        world.region("Wall", c.tag, {4.9f, c.wallBottom}, {5.1f, c.wallTop});
        const std::optional<Vec2> w = Path::PathFind({0, 0}, {10, 0});
        // An assertion that ends the test, since the lines below dereference the result.
        ASSERT_TRUE(w.has_value());
        EXPECT_NEAR(w->x, c.expected.x, 1e-4f);
        EXPECT_NEAR(w->y, c.expected.y, 1e-4f);
    }
}

// The search as first described: every one of the 450 candidates in order.
std::optional<Vec2> everyCandidate(Vec2 s, Vec2 e) {
    const Vec2 v = e - s;
    // A quarter turn clockwise: (10, 0) becomes (0, -10) and then the unit vector (0, -1).
    const Vec2 n = Vec2{v.y, -v.x}.normalized();
    if (v.magnitude() < 1 || !Path::GetSurface(Vec3(e))) return std::nullopt;
    // The end must keep a full unit away from barriers and forbidden regions, not just lie outside
    // them.
    for (const Collider2D* c : Physics2D::overlapCircleAll(e, 1))
        if (c->object().compareTag("Tiles") || c->object().compareTag("SubSurface"))
            return std::nullopt;
    // Tests one leg of the detour. SubSurface is left out, so a leg may cross such a region.
    const auto blocked = [](Vec2 from, Vec2 to) {
        for (const RaycastHit2D& hit :
             Physics2D::raycastAll(from, to - from, (to - from).magnitude()))
            if (hit.collider->object().compareTag("Tiles") ||
                hit.collider->object().compareTag("InteractiveObject"))
                return true;
        return false;
    };
    // 15 sideways steps, 15 split points and 2 sides make the 450 candidates. The nesting decides
    // which free one wins: small sideways steps come first, then points near the start, then the
    // clockwise side. Steps reach 1.75 times the distance to the side and 1.4 times along the
    // line.
    for (int b = 0; b < 15; ++b)
        for (int j = 0; j < 15; ++j)
            for (const float sign : {1.0f, -1.0f}) {
                // At b = 0 both signs give the same point, and at j = 0 the point is the start
                // itself. A clear straight line therefore returns the start.
                const Vec2 target = e + n * (v.magnitude() * 0.125f * static_cast<float>(b)) * sign;
                const Vec2 p = s + (target - s) * (0.1f * static_cast<float>(j));
                if (!blocked(s, p) && !blocked(p, e)) return p;
            }
    return std::nullopt;
}

TEST(PathPathFind, SkipsOnlyCandidatesThatWouldBeRefused) {
    PathWorld world;
    // The surface's own edge is a barrier here, so legs that leave the surface are blocked too.
    world.surface("SurfaceA", {-30, -30}, {30, 30}, "Tiles");
    world.region("Wall", "Tiles", {-1, -20}, {1, 6});
    world.region("Fence", "InteractiveObject", {4, 2}, {22, 3});
    world.region("Post", "InteractiveObject", {12, -16}, {13, 2});
    world.region("Rocks", "Tiles", {-24, 8}, {-6, 10});
    world.region("Hedge", "Tiles", {-20, -18}, {-14, -4});
    // Blocks no leg, but refuses targets inside it or within one unit of it.
    world.region("Pond", "SubSurface", {16, -14}, {20, -10});
    const Vec2 starts[] = {{-10, 0}, {8, -6}, {0, 20}};
    int detours = 0, refused = 0;
    // Three starts and 13 by 13 targets make 507 queries. Multiples of 4.5 are exact in float, so
    // the loops do reach 27.
    for (const Vec2 s : starts)
        for (float x = -27; x <= 27; x += 4.5f)
            for (float y = -27; y <= 27; y += 4.5f) {
                SCOPED_TRACE(testing::Message()
                             << "from " << s.x << ", " << s.y << " to " << x << ", " << y);
                const std::optional<Vec2> expected = everyCandidate(s, {x, y});
                EXPECT_EQ(Path::PathFind(s, {x, y}), expected);
                // Counts real detours only, because a way point equal to the start means that the
                // straight line was free. The test for a value comes first, so an empty result is
                // never dereferenced.
                detours += expected && *expected != s;
                refused += !expected;
            }
    // The world makes way points round a corner and refusals common.
    EXPECT_GT(detours, 80);
    EXPECT_GT(refused, 80);
}

TEST(PathPathFind, RefusesTargetsItMayNotRouteTo) {
    struct Case {
        const char* what;
        Build setup;
        Vec2 end;
    };
    const auto island = [](PathWorld& w) { w.surface("SurfaceA", {-40, -40}, {40, 40}); };
    // The first target is about 0.95 from the start, just under the limit of one unit.
    const Case cases[] = {
        {"closer than one unit", island, {0.9f, 0.3f}},
        {"on no surface",
         [](PathWorld& w) {
             // The wall could be passed on either side, so the refusal comes from the missing
             // surface.
             w.region("Wall", "Tiles", {4.9f, -1}, {5.1f, 1});
         },
         {10, 0}},
        {"0.9 from a forbidden region",
         [&](PathWorld& w) {
             island(w);
             w.region("Pond", "SubSurface", {10.9f, -2}, {14, 2});
         },
         {10, 0}},
        {"0.9 from a barrier",
         [&](PathWorld& w) {
             island(w);
             w.region("Rocks", "Tiles", {10.9f, -2}, {14, 2});
         },
         {10, 0}},
        {"walled in on every side",
         [&](PathWorld& w) {
             island(w);
             // A closed outline round the target: a way point outside it leaves the second leg
             // blocked, and one inside it the first.
             w.surface("Pen", {7, -3}, {13, 3}, "Tiles");
         },
         {10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathWorld world;
        c.setup(world);
        EXPECT_EQ(Path::PathFind({0, 0}, c.end), std::nullopt);
    }
}

TEST(PathPathFind, ATargetBesideAForbiddenRegionGetsAWayPoint) {
    PathWorld world;
    world.surface("SurfaceA", {-40, -40}, {40, 40});
    // 1.5 from the target and so outside the circle of one unit, unlike the pond at 0.9 that makes
    // PathFind refuse.
    world.region("Pond", "SubSurface", {11.5f, -2}, {14, 2});
    world.region("Wall", "Tiles", {4.9f, -1}, {5.1f, 1});
    EXPECT_THAT(Path::PathFind({0, 0}, {10, 0}), Optional(Vec2{5, -1.25f}));
}

TEST(PathPathFind, AWayPointAtTheOriginIsAWayPoint) {
    PathWorld world;
    world.surface("SurfaceA", {-40, -40}, {40, 40});
    // From (-5, -5) to (5, -5) past a wall that reaches up to y = -0.5:
    // the first free split point is the origin itself.
    world.region("Wall", "Tiles", {-0.1f, -50}, {0.1f, -0.5f});
    // The eighth sideways step up moves the target from (5, -5) to (5, 5), and half the way there
    // from (-5, -5) is (0, 0). The seventh gives (0, -0.625), still inside the wall. A zero vector
    // is thus a valid answer, and only the empty optional means that there is none.
    const std::optional<Vec2> w = Path::PathFind({-5, -5}, {5, -5});
    ASSERT_TRUE(w.has_value());
    EXPECT_NEAR(w->x, 0, 1e-4f);
    EXPECT_NEAR(w->y, 0, 1e-4f);
}

} // namespace
} // namespace tavi
