#include "render_fixture.hpp"

#include "platform/render/bitmap_files.hpp"
#include "platform/render/light2d.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/render/tilemap_renderer.hpp"
#include "platform/tilemap.hpp"

namespace tavi::render_test {
namespace {

// Two overlapping sprites: which one is drawn on top.
struct OrderCase {
    const char* name;
    int firstOrder;
    float firstZ;
    int secondOrder;
    float secondLocalZ;
    // Where the second sprite hangs: a root after the first, a child of the
    // first, or a child of a root "Far" at world z 2.
    enum class Parent { None, First, Far } secondParent;
    bool secondOnTop;
};

class DrawOrderTest : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrderTest, TopSpriteWins) {
    const OrderCase& c = GetParam();
    SpriteRenderer& first = addSprite("First", solidSprite(kRed, 20, 20), {0, 0, c.firstZ});
    first.sortingOrder = c.firstOrder;
    SceneObject* parent = nullptr;
    if (c.secondParent == OrderCase::Parent::First) parent = &first.object();
    if (c.secondParent == OrderCase::Parent::Far) {
        parent = &scene.createObject("Far");
        parent->setLocalPosition({0, 0, 2});
    }
    SpriteRenderer& second =
        addSprite("Second", solidSprite(kBlue, 20, 20), {0, 0, c.secondLocalZ}, parent);
    second.sortingOrder = c.secondOrder;
    draw();
    EXPECT_TRUE(near(at({0, 0}), c.secondOnTop ? kBlue : kRed)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rule, DrawOrderTest,
    ::testing::Values(
        OrderCase{"later root on top", 0, 0, 0, 0, OrderCase::Parent::None, true},
        OrderCase{"higher sorting order on top", 1, 0, 0, 0, OrderCase::Parent::None, false},
        OrderCase{"sorting order beats z", 1, 5, 0, 0, OrderCase::Parent::None, false},
        OrderCase{"nearer z on top though earlier", 0, -1, 0, 0, OrderCase::Parent::None, false},
        OrderCase{"further z below though later", 0, 0, 0, 5, OrderCase::Parent::None, false},
        OrderCase{"child drawn over its parent", 0, 0, 0, 0, OrderCase::Parent::First, true},
        OrderCase{"world z counts, not local z", 0, 1, 0, 0, OrderCase::Parent::Far, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(RenderTest, InactiveOrDisabledSpritesAreNotDrawn) {
    SpriteRenderer& hidden = addSprite("Hidden", solidSprite(kRed, 20, 20));
    SpriteRenderer& off = addSprite("Off", solidSprite(kBlue, 20, 20), {3, 0, 0});
    hidden.object().setActive(false);
    off.setEnabled(false);
    draw();
    EXPECT_TRUE(near(at({0, 0}), kBlack));
    EXPECT_TRUE(near(at({3, 0}), kBlack));
}

// A 20 x 10 pixel bitmap: red left half, blue right half; or, turned, red
// top half and blue bottom half.
BitmapRef halves(bool leftRight) {
    auto b = std::make_shared<Bitmap>();
    b->width = 20;
    b->height = 10;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const Rgba8 c = (leftRight ? x < 10 : y < 5) ? kRed : kBlue;
            b->rgba.insert(b->rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return b;
}

struct FlipCase {
    const char* name;
    bool flipX, flipY;
    // Sample points: red expected at the first, blue at the second, nothing
    // at the third.
    Vec2 red, blue, empty;
};

class FlipTest : public RenderTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FlipTest, MirrorsAboutThePivot) {
    const FlipCase& c = GetParam();
    // Pivot at the bitmap's bottom left corner: the sprite spans (0..2, 0..1).
    SpriteRenderer& r = addSprite("Flipped", spriteOf(halves(!c.flipY), {0, 0}));
    r.flipX = c.flipX;
    r.flipY = c.flipY;
    draw();
    EXPECT_TRUE(near(at(c.red), kRed)) << c.name;
    EXPECT_TRUE(near(at(c.blue), kBlue)) << c.name;
    EXPECT_TRUE(near(at(c.empty), kBlack)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Axes, FlipTest,
    ::testing::Values(FlipCase{"none", false, false, {0.5f, 0.5f}, {1.5f, 0.5f}, {-0.5f, 0.5f}},
                      FlipCase{"x", true, false, {-0.5f, 0.5f}, {-1.5f, 0.5f}, {0.5f, 0.5f}},
                      // Red on top before the flip, so after it red is below the pivot.
                      FlipCase{"y", false, true, {0.5f, -0.75f}, {0.5f, -0.25f}, {0.5f, 0.5f}}),
    [](const auto& info) { return std::string{info.param.name}; });

struct BlendCase {
    const char* name;
    Rgba8 under;
    Rgba8 bitmap;
    Rgba color;
    Rgba8 expected;
};

class BlendTest : public RenderTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, ColourMultipliesAndAlphaBlendsStraight) {
    const BlendCase& c = GetParam();
    addSprite("Under", solidSprite(c.under, 40, 40));
    addSprite("Over", solidSprite(c.bitmap, 20, 20)).color = c.color;
    draw();
    EXPECT_TRUE(near(at({0, 0}), c.expected)) << c.name;
    EXPECT_TRUE(near(at({1.5f, 1.5f}), c.under)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Values, BlendTest,
    ::testing::Values(
        BlendCase{"multiply", kWhite, {200, 100, 50, 255}, {0.5f, 1, 0.5f, 1}, {100, 100, 25, 255}},
        BlendCase{"colour alpha", kWhite, kRed, {1, 1, 1, 0.5f}, {255, 128, 128, 255}},
        BlendCase{"bitmap alpha", kBlue, {255, 0, 0, 128}, {1, 1, 1, 1}, {128, 0, 127, 255}},
        BlendCase{"both alphas", kBlue, {255, 0, 0, 128}, {1, 1, 1, 0.5f}, {64, 0, 191, 255}},
        BlendCase{"invisible", kGreen, kRed, {1, 1, 1, 0}, kGreen}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// How many pixels along the row and the column through a world point differ
// from the clear colour.
std::pair<int, int> drawnExtent(const Bitmap& frame, int x, int y) {
    int across = 0, down = 0;
    for (int i = 0; i < frame.width; ++i)
        across += !near(pixelAt(frame, i, y), kBlack, 0);
    for (int j = 0; j < frame.height; ++j)
        down += !near(pixelAt(frame, x, j), kBlack, 0);
    return {across, down};
}

TEST_F(RenderTest, FullWorldTransformShapesTheQuad) {
    SpriteRenderer& r = addSprite("Square", solidSprite(kWhite, 40, 40));
    draw();
    EXPECT_EQ(drawnExtent(frame, 80, 60), std::make_pair(40, 40));

    // A turn of 60 degrees about x shows the sprite at half its height.
    r.object().setLocalEulerAngles({60, 0, 0});
    draw();
    EXPECT_EQ(drawnExtent(frame, 80, 60), std::make_pair(40, 20));
    const Bounds b = r.bounds();
    EXPECT_NEAR(b.extents.x, 2, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1, 1e-4f);

    // Turned a quarter about y it is seen edge on: nothing.
    r.object().setLocalEulerAngles({0, 90, 0});
    draw();
    EXPECT_EQ(drawnExtent(frame, 80, 60), std::make_pair(0, 0));

    // Scaled by a parent, turned about z, and seen by a camera moved right.
    auto& parent = scene.createObject("Parent");
    parent.setLocalScale({0.5f, 1, 1});
    r.object().setParent(&parent, false);
    r.object().setLocalEulerAngles({0, 0, 90});
    scene.find("Main Camera")->setLocalPosition({2, 0, -10});
    draw();
    // The parent's x scale applies after the turn: 40 high, 20 wide, at pixel 60.
    EXPECT_EQ(drawnExtent(frame, 60, 60), std::make_pair(20, 40));
}

TEST_F(RenderTest, NoCameraOnlyClears) {
    addSprite("Square", solidSprite(kWhite, 40, 40));
    scene.find("Main Camera")->setActive(false);
    renderer.clearColor = {0, 1, 0, 1};
    draw();
    EXPECT_TRUE(near(at({0, 0}), kGreen));
}

} // namespace
} // namespace tavi::render_test
