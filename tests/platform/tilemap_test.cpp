// Isometric tile maps: cell geometry, per-cell drawing data and the outline
// collider the walkable surfaces are made of.

#include "platform/physics/physics_world.hpp"
#include "platform/scene.hpp"
#include "platform/tilemap.hpp"
#include "platform/tilemap_collider.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavi {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kTol = 1e-4f;

SpriteRef makeSprite(const char* name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

std::shared_ptr<Tile> tileWith(SpriteRef s) {
    auto t = std::make_shared<Tile>();
    t->sprite = std::move(s);
    return t;
}

class TilemapTest : public ::testing::Test {
protected:
    TilemapTest() {
        scene.activate();
        mapObject.setLayer(Layers::Ground);
    }

    // Fills the cells of [x0, x1] x [y0, y1] with the ground tile.
    void fill(int x0, int x1, int y0, int y1) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                map.setTile({x, y, 0}, ground);
    }

    Scene scene{0};
    SceneObject& mapObject = scene.createObject("Island");
    Tilemap& map = mapObject.addComponent<Tilemap>();
    std::shared_ptr<Tile> ground = tileWith(makeSprite("grass"));
};

TEST_F(TilemapTest, CellCentresAndBackFromWorld) {
    mapObject.setPosition({3, -2, 0});
    mapObject.setLocalScale({2, 2, 1});
    // Centre: ((x - y) * 1 / 2, (x + y) * 0.5 / 2), doubled, then moved.
    const Vec3 c = map.cellToWorld({4, -1, 0});
    EXPECT_NEAR(c.x, 3 + 5, kTol);
    EXPECT_NEAR(c.y, -2 + 1.5f, kTol);

    const CellPos cells[] = {{0, 0, 0},   {1, 0, 0},  {0, 1, 0},
                             {-3, -7, 0}, {-5, 2, 0}, {12, -40, 0}};
    // Offsets toward the four corners of the diamond (world half-size 1 x 0.5),
    // just inside them.
    const Vec2 nearCorners[] = {{0.97f, 0}, {-0.97f, 0}, {0, 0.48f}, {0, -0.48f}, {0.45f, 0.2f}};
    for (const CellPos& cell : cells) {
        SCOPED_TRACE(testing::Message() << cell.x << "," << cell.y);
        const Vec3 centre = map.cellToWorld(cell);
        EXPECT_EQ(map.worldToCell(centre), cell);
        for (Vec2 d : nearCorners)
            EXPECT_EQ(map.worldToCell(centre + Vec3(d)), cell);
    }
    // Just past the middle of the upper right border lies the +x neighbour,
    // past the upper left one the +y neighbour.
    const Vec3 centre = map.cellToWorld({0, 0, 0});
    EXPECT_EQ(map.worldToCell(centre + Vec3{0.52f, 0.26f}), (CellPos{1, 0, 0}));
    EXPECT_EQ(map.worldToCell(centre + Vec3{-0.52f, 0.26f}), (CellPos{0, 1, 0}));
    EXPECT_EQ(map.worldToCell(centre + Vec3{0, -0.52f}), (CellPos{-1, -1, 0}));
}

TEST_F(TilemapTest, ColourIgnoredWhileLockedAppliedOnceUnlocked) {
    const CellPos cell{2, 3, 0};
    const Rgba invisible{1, 1, 1, 0};
    map.setTile(cell, ground);
    EXPECT_TRUE(hasFlags(map.getTileFlags(cell), TileFlags::LockColor));

    map.setColor(cell, invisible);
    EXPECT_EQ(map.getColor(cell), Rgba{});
    map.removeTileFlags(cell, TileFlags::LockColor);
    map.setColor(cell, invisible);
    EXPECT_EQ(map.getColor(cell), invisible);
    map.refreshTile(cell); // the map owns the colour now
    EXPECT_EQ(map.getColor(cell), invisible);

    map.setTile(cell, ground); // a fresh tile is locked again, in its own colour
    EXPECT_EQ(map.getColor(cell), Rgba{});
    EXPECT_EQ(map.getTileFlags(cell), TileFlags::LockColor);
    map.setColor({9, 9, 0}, invisible); // no tile: nothing to colour
    EXPECT_FALSE(map.hasTile({9, 9, 0}));
}

// Chooses a sprite by the cell's parity and turns each tile by 10 degrees
// per x; counts how often the map asks.
struct CheckerTile : Tile {
    SpriteRef even = makeSprite("even"), odd = makeSprite("odd");
    mutable int asked = 0;
    void getTileData(CellPos cell, const Tilemap& map, TileData& data) const override {
        Tile::getTileData(cell, map, data);
        ++asked;
        data.sprite = (cell.x + cell.y) % 2 == 0 ? even : odd;
        data.transform = Affine::TRS({}, {0, 0, 10.0f * static_cast<float>(cell.x)}, {1, 1, 1});
    }
};

TEST_F(TilemapTest, CustomKindSuppliesEachCellsDrawingDataOnce) {
    auto checker = std::make_shared<CheckerTile>();
    map.setTile({0, 0, 0}, checker);
    map.setTile({1, 0, 0}, checker);
    map.setTile({3, 0, 0}, checker);
    EXPECT_EQ(checker->asked, 3);
    EXPECT_EQ(map.getSprite({0, 0, 0}), checker->even);
    EXPECT_EQ(map.getSprite({1, 0, 0}), checker->odd);
    for (int i = 0; i < 5; ++i)
        map.getSprite({0, 0, 0});
    EXPECT_EQ(checker->asked, 3); // cached

    const Affine turned = map.getTransformMatrix({3, 0, 0});
    EXPECT_NEAR(turned.m[1][0], std::sin(30 * kDegToRad), kTol);

    // A refresh asks again and takes the answer.
    checker->even = makeSprite("even2");
    map.refreshTile({0, 0, 0});
    EXPECT_EQ(checker->asked, 4);
    EXPECT_EQ(map.getSprite({0, 0, 0})->name, "even2");

    std::vector<std::string> drawn;
    map.forEachInDrawOrder(
        [&](const Tilemap::DrawnCell& c) { drawn.push_back(c.data.sprite->name); });
    EXPECT_THAT(drawn, ElementsAre("odd", "odd", "even2")); // (3,0), (1,0), (0,0)
}

TEST_F(TilemapTest, DrawOrderBackToFront) {
    const CellPos cells[] = {{0, 0, 0}, {1, 1, 0},  {2, 0, 0}, {0, 2, 0},
                             {1, 1, 1}, {-1, 0, 0}, {3, 3, 0}};
    for (const CellPos& c : cells)
        map.setTile(c, ground);
    std::vector<std::tuple<int, int, int>> order;
    map.forEachInDrawOrder(
        [&](const Tilemap::DrawnCell& c) { order.emplace_back(c.cell.x, c.cell.y, c.cell.z); });
    // Higher x + y first; within a row lower z, then lower x.
    EXPECT_THAT(order, ElementsAre(std::tuple{3, 3, 0}, std::tuple{0, 2, 0}, std::tuple{1, 1, 0},
                                   std::tuple{2, 0, 0}, std::tuple{1, 1, 1}, std::tuple{0, 0, 0},
                                   std::tuple{-1, 0, 0}));

    mapObject.setPosition({10, 0, 0});
    map.forEachInDrawOrder([&](const Tilemap::DrawnCell& c) {
        const Vec3 at = c.tileToWorld.transformPoint({});
        EXPECT_NEAR(at.x, map.cellToWorld(c.cell).x, kTol);
        EXPECT_NEAR(at.y, map.cellToWorld(c.cell).y, kTol);
    });
}

// Rays from a point, each from just past the previous hit, as the surface
// test walks; returns the hit points.
std::vector<Vec2> crossings(PhysicsWorld& world, Vec2 from, Vec2 direction = {1, 0}) {
    std::vector<Vec2> points;
    Vec2 o = from;
    for (int guard = 0; guard < 50; ++guard) {
        const auto hit = world.raycast(o, direction, 500, Layers::mask("Ground"));
        if (!hit) break;
        points.push_back(hit.point);
        o = hit.point + direction.normalized() * 0.1f;
    }
    return points;
}

std::vector<float> xs(const std::vector<Vec2>& points) {
    std::vector<float> out;
    for (Vec2 p : points)
        out.push_back(p.x);
    return out;
}

TEST_F(TilemapTest, OutlineIsTheBorderOfTheDrawnCells) {
    fill(-1, 1, -1, 1); // a 3 x 3 island: a diamond 3 wide and 1.5 high
    auto& outline = mapObject.addComponent<TilemapCollider2D>();
    EXPECT_TRUE(outline.isOutline());
    const Bounds b = outline.bounds();
    EXPECT_NEAR(b.min().x, -1.5f, kTol);
    EXPECT_NEAR(b.max().x, 1.5f, kTol);
    EXPECT_NEAR(b.max().y, 0.75f, kTol);

    PhysicsWorld& world = scene.physics();
    // From the centre cell, once out through the island's border.
    EXPECT_THAT(xs(crossings(world, {0, 0.1f})), ElementsAre(testing::FloatNear(1.3f, kTol)));
    EXPECT_THAT(world.overlapPointAll({0, 0.1f}), IsEmpty());

    // A hole in the middle: the walk now crosses its border first.
    map.setTile({0, 0, 0}, nullptr);
    EXPECT_THAT(xs(crossings(world, {0, 0.1f})),
                ElementsAre(testing::FloatNear(0.3f, kTol), testing::FloatNear(1.3f, kTol)));
    const auto hits = world.raycastAll({0, 0.1f}, {1, 0}, 5);
    ASSERT_EQ(hits.size(), 1u); // one collider, at its nearest crossing
    EXPECT_NEAR(hits[0].distance, 0.3f, kTol);

    // Filling it again closes the hole; so does moving the map along.
    map.setTile({0, 0, 0}, ground);
    mapObject.setPosition({10, 0, 0});
    EXPECT_THAT(xs(crossings(world, {10, 0.1f})), ElementsAre(testing::FloatNear(11.3f, kTol)));
}

TEST_F(TilemapTest, CellsWithoutSpriteAddNoOutline) {
    mapObject.addComponent<TilemapCollider2D>(); // before the cells: they must tell it
    map.setTile({0, 0, 0}, std::make_shared<Tile>());
    PhysicsWorld& world = scene.physics();
    EXPECT_FALSE(world.raycast({-5, 0.1f}, {1, 0}, 10));

    // A blank cell within a strip of drawn cells splits it in two; the walk
    // runs along the strip, through the middles of the cells' borders.
    for (int x = -2; x <= 2; ++x)
        if (x != 0) map.setTile({x, 0, 0}, ground);
    const Vec2 start = map.cellToWorld({-5, 0, 0}).xy(), along{1, 0.5f};
    EXPECT_EQ(crossings(world, start, along).size(), 4u);
    map.setTile({0, 0, 0}, ground);
    EXPECT_EQ(crossings(world, start, along).size(), 2u);

    // A kind that withdraws its sprite on refresh takes the cell's outline along.
    auto fading = tileWith(makeSprite("fading"));
    map.setTile({5, 5, 0}, fading);
    const Vec2 centre = map.cellToWorld({5, 5, 0}).xy() + Vec2{0, 0.05f};
    EXPECT_TRUE(world.raycast(centre - Vec2{3, 0}, {1, 0}, 6));
    fading->sprite = nullptr;
    map.refreshTile({5, 5, 0});
    EXPECT_FALSE(world.raycast(centre - Vec2{3, 0}, {1, 0}, 6));
}

} // namespace
} // namespace tavi
