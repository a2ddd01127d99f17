#include "render_fixture.hpp"

#include "platform/render/tilemap_renderer.hpp"
#include "platform/tilemap.hpp"

namespace tavi::render_test {
namespace {

class TilemapRenderTest : public RenderTest {
protected:
    TilemapRenderTest() {
        auto& o = scene.createObject("Ground");
        map = &o.addComponent<Tilemap>();
        map->cellSize = {2, 1};
        mapRenderer = &o.addComponent<TilemapRenderer>();
    }
    // A tile 2 wide and 2 high (taller than a cell, so neighbours overlap).
    static std::shared_ptr<Tile> tileOf(Rgba8 color, Rgba tint = {1, 1, 1, 1}) {
        auto t = std::make_shared<Tile>();
        t->sprite = solidSprite(color, 20, 20);
        t->color = tint;
        return t;
    }
    Tilemap* map = nullptr;
    TilemapRenderer* mapRenderer = nullptr;
};

TEST_F(TilemapRenderTest, CellsGoBackToFront) {
    // Cell (1, 1) is centred at (0, 1), behind cell (0, 0) at the origin; they
    // overlap for 0 < y < 1. Placed front first so placing order cannot pass
    // for drawing order.
    map->setTile({0, 0, 0}, tileOf(kRed));
    map->setTile({1, 1, 0}, tileOf(kBlue));
    map->setTile({1, 0, 0}, tileOf(kGreen)); // centred at (1, 0.5), to the right
    draw();
    EXPECT_TRUE(near(at({0, 0.5f}), kRed));      // the front cell covers the back one
    EXPECT_TRUE(near(at({-0.5f, 1.5f}), kBlue)); // the back cell shows above it
    EXPECT_TRUE(near(at({1.5f, 0.5f}), kGreen));
    // Cell (0, 0) is in front of (1, 0) too (lower x + y): red wins left of x = 1.
    EXPECT_TRUE(near(at({0.5f, 0.25f}), kRed));
}

TEST_F(TilemapRenderTest, CellColourTimesRendererColourAndTransparentCellsSkipped) {
    addSprite("Under", solidSprite(kWhite, 100, 60)).sortingOrder = -1;
    map->setTile({0, 0, 0}, tileOf(kWhite, {1, 0.5f, 0, 1}));
    map->setTile({1, 1, 0}, tileOf(kBlue, {1, 1, 1, 0}));
    mapRenderer->color = {0.5f, 1, 1, 1};
    draw();
    EXPECT_TRUE(near(at({0, -0.5f}), {128, 128, 0, 255}));
    EXPECT_TRUE(near(at({0, 1.5f}), kWhite)); // the invisible cell leaves what is beneath
}

TEST_F(TilemapRenderTest, CellTransformAndMapPlacement) {
    auto tile = tileOf(kRed);
    tile->transform = Affine::TRS({}, {}, {0.5f, 0.5f, 1}); // half size
    tile->flags = TileFlags::LockColor | TileFlags::LockTransform;
    map->setTile({0, 0, 0}, tile);
    map->object().setLocalPosition({-3, 2, 0});
    draw();
    EXPECT_TRUE(near(at({-3 + 0.4f, 2 + 0.4f}), kRed));
    EXPECT_TRUE(near(at({-3 + 0.6f, 2}), kBlack));
    EXPECT_TRUE(near(at({0, 0}), kBlack));
}

TEST_F(TilemapRenderTest, WholeMapSortsAmongSprites) {
    map->setTile({0, 0, 0}, tileOf(kRed));
    SpriteRenderer& sprite = addSprite("Tavi", solidSprite(kBlue, 10, 10));
    mapRenderer->sortingOrder = 1;
    draw();
    EXPECT_TRUE(near(at({0, 0}), kRed));
    sprite.sortingOrder = 1; // same order: the sprite comes later in the walk
    draw();
    EXPECT_TRUE(near(at({0, 0}), kBlue));
    map->object().setLocalPosition({0, 0, -1}); // nearer the camera
    draw();
    EXPECT_TRUE(near(at({0, 0}), kRed));
}

} // namespace
} // namespace tavi::render_test
