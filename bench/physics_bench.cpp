// Costs of the 2D queries the path queries make at a tap: short segment
// queries, a way-point search's worth of them, and surface rays against a
// large tile-map outline.

#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/edge_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/polygon_collider2d.hpp"
#include "platform/scene.hpp"
#include "platform/tilemap.hpp"
#include "platform/tilemap_collider.hpp"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>

#include <memory>
#include <random>

namespace tavi {
namespace {

struct Ray {
    Vec2 origin, direction;
    float length;
};

// 2,000 colliders of every kind, a unit or two across, over a square `side`
// units wide: 160 puts one every 3.6 units, denser than any island; 320 one
// every 7 units.
class CrowdedScene {
public:
    explicit CrowdedScene(float side) : side_(side) {
        scene.activate();
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> pos(0, side), size(0.5f, 2), turn(0, 360);
        for (int i = 0; i < 2000; ++i) {
            auto& o = scene.createObject("C" + std::to_string(i));
            const Vec2 at{pos(rng), pos(rng)};
            const float degrees = turn(rng);
            o.setPosition({at.x, at.y, 0});
            o.setLocalEulerAngles({0, 0, degrees});
            const float s = size(rng);
            Placed placed{i % 4, at, degrees * kPi / 180, s, {}};
            switch (placed.kind) {
            case 0:
                o.addComponent<BoxCollider2D>().size = {s, s * 0.7f};
                break;
            case 1:
                o.addComponent<CircleCollider2D>().radius = s / 2;
                break;
            case 2:
                placed.points = {{-s, -s / 2}, {s, -s / 2}, {s / 2, 0}, {s, s / 2}, {-s, s / 2}};
                o.addComponent<PolygonCollider2D>().paths = {placed.points};
                break;
            default:
                placed.points = {{-s, 0}, {0, s / 2}, {s, 0}};
                o.addComponent<EdgeCollider2D>().points = placed.points;
                break;
            }
            placedColliders.push_back(std::move(placed));
        }
        scene.physics().raycastAll({0, 0}, {1, 0}, 1); // files everything
    }

    // Each collider as made, for building the same scene elsewhere.
    struct Placed {
        int kind;  // box, circle, polygon, edge
        Vec2 at;
        float radians;
        float size;
        std::vector<Vec2> points;
    };
    std::vector<Placed> placedColliders;

    std::vector<Ray> rays(float minLength, float maxLength, int count) const {
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> pos(0, side_), angle(0, 2 * kPi),
            len(minLength, maxLength);
        std::vector<Ray> out;
        for (int i = 0; i < count; ++i) {
            const float a = angle(rng);
            out.push_back({{pos(rng), pos(rng)}, {std::cos(a), std::sin(a)}, len(rng)});
        }
        return out;
    }

    Scene scene{0};

private:
    float side_;
};

void SegmentQueryAmongColliders(benchmark::State& state) {
    CrowdedScene crowd(static_cast<float>(state.range(0)));
    const auto rays = crowd.rays(2, 4, 4096);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ % rays.size()];
        hits += crowd.scene.physics().raycastAll(r.origin, r.direction, r.length).size();
    }
    state.counters["hits/query"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(SegmentQueryAmongColliders)
    ->Arg(160)
    ->Arg(320)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// One way-point search at its worst: 450 candidates, two segments each.
void WayPointSearchAmongColliders(benchmark::State& state) {
    CrowdedScene crowd(static_cast<float>(state.range(0)));
    const auto rays = crowd.rays(10, 30, 900);
    std::size_t hits = 0;
    for (auto _ : state)
        for (const Ray& r : rays)
            hits += crowd.scene.physics().raycastAll(r.origin, r.direction, r.length).size();
    state.counters["hits/query"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations() * rays.size());
}
BENCHMARK(WayPointSearchAmongColliders)
    ->Arg(160)
    ->Arg(320)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same colliders in Box2D: boxes and circles as its shapes, the concave
// polygons as closed chains (a ray meets their outline as it meets ours)
// and the edges as open chains. Every hit along each ray is reported.
class Box2DCrowd {
public:
    explicit Box2DCrowd(const CrowdedScene& crowd) : world_(b2Vec2(0, 0)) {
        for (const auto& c : crowd.placedColliders) {
            b2BodyDef def;
            def.position.Set(c.at.x, c.at.y);
            def.angle = c.radians;
            b2Body* body = world_.CreateBody(&def);
            std::vector<b2Vec2> points;
            for (const Vec2& p : c.points)
                points.emplace_back(p.x, p.y);
            switch (c.kind) {
            case 0: {
                b2PolygonShape box;
                box.SetAsBox(c.size / 2, c.size * 0.35f);
                body->CreateFixture(&box, 0);
                break;
            }
            case 1: {
                b2CircleShape circle;
                circle.m_radius = c.size / 2;
                body->CreateFixture(&circle, 0);
                break;
            }
            case 2: {
                b2ChainShape loop;
                loop.CreateLoop(points.data(), static_cast<int>(points.size()));
                body->CreateFixture(&loop, 0);
                break;
            }
            default: {
                b2ChainShape chain;
                chain.CreateChain(points.data(), static_cast<int>(points.size()), points.front(), points.back());
                body->CreateFixture(&chain, 0);
                break;
            }
            }
        }
        world_.Step(0, 0, 0); // builds the broad phase
    }

    std::size_t hitsAlong(const Ray& r) {
        Counter counter;
        const Vec2 end = r.origin + r.direction * r.length;
        world_.RayCast(&counter, b2Vec2(r.origin.x, r.origin.y), b2Vec2(end.x, end.y));
        return counter.hits;
    }

private:
    struct Counter : b2RayCastCallback {
        std::size_t hits = 0;
        float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float) override {
            ++hits;
            return 1; // go on: every hit, as raycastAll gives
        }
    };
    b2World world_;
};

// The way-point search's 900 segments in Box2D, for comparison: the counter
// "vs_ours" is how many times longer Box2D takes than our search above on
// the same colliders, measured here side by side.
void WayPointSearchInBox2D(benchmark::State& state) {
    CrowdedScene crowd(static_cast<float>(state.range(0)));
    Box2DCrowd box2d(crowd);
    const auto rays = crowd.rays(10, 30, 900);
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, theirs{};
    std::size_t hits = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const Ray& r : rays)
            hits += box2d.hitsAlong(r);
        const auto mid = Clock::now();
        for (const Ray& r : rays)
            hits += crowd.scene.physics().raycastAll(r.origin, r.direction, r.length).size();
        theirs += mid - start;
        ours += Clock::now() - mid;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["vs_ours"] = std::chrono::duration<double>(theirs).count() / std::chrono::duration<double>(ours).count();
}
BENCHMARK(WayPointSearchInBox2D)
    ->Arg(160)
    ->Arg(320)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// About 2,000 cells of ragged island, so that the outline has thousands of
// segments rather than a few long runs.
class TileIsland {
public:
    TileIsland() {
        scene.activate();
        auto& o = scene.createObject("Surface");
        o.setLayer(Layers::Ground);
        map = &o.addComponent<Tilemap>();
        tile->sprite = std::make_shared<Sprite>();
        std::mt19937 rng(9);
        for (int x = -32; x < 32; ++x)
            for (int y = -32; y < 32; ++y)
                if (rng() % 2 == 0) map->setTile({x, y, 0}, tile);
        o.addComponent<TilemapCollider2D>();
        scene.physics().raycastAll({0, 0}, {1, 0}, 1); // builds the outline
        std::uniform_real_distribution<float> px(-30, 30), py(-15, 15);
        for (int i = 0; i < 4096; ++i)
            points.push_back({px(rng), py(rng)});
    }

    Scene scene{0};
    Tilemap* map = nullptr;
    std::shared_ptr<Tile> tile = std::make_shared<Tile>();
    std::vector<Vec2> points;
};

// The surface test's ray: 500 units toward +x from inside the island.
void SurfaceRayAgainstTileOutline(benchmark::State& state) {
    TileIsland island;
    std::size_t i = 0;
    float sum = 0;
    for (auto _ : state) {
        const auto hit = island.scene.physics().raycast(island.points[i++ % island.points.size()],
                                                        {1, 0}, 500, Layers::mask("Ground"));
        sum += hit.distance;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(SurfaceRayAgainstTileOutline)->Repetitions(9)->ReportAggregatesOnly(true);

void ShortSegmentAgainstTileOutline(benchmark::State& state) {
    TileIsland island;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Vec2 p = island.points[i++ % island.points.size()];
        hits += island.scene.physics().raycastAll(p, {0.8f, 0.6f}, 3).size();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(ShortSegmentAgainstTileOutline)->Repetitions(9)->ReportAggregatesOnly(true);

// Rebuilding the outline after one cell changed, as restoring a path does.
void TileOutlineRebuild(benchmark::State& state) {
    TileIsland island;
    bool on = island.map->hasTile({0, 0, 0});
    for (auto _ : state) {
        on = !on;
        island.map->setTile({0, 0, 0}, on ? island.tile : nullptr);
        benchmark::DoNotOptimize(island.scene.physics().raycast({0, 0}, {1, 0}, 1));
    }
}
BENCHMARK(TileOutlineRebuild)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace tavi

BENCHMARK_MAIN();
