// Laying out UI rects: anchors, pivot, position, size, the canvas's scale,
// and layouts that follow their parent or the screen.

#include "platform/ui/canvas_scaler.hpp"
#include "ui_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tavi {
namespace {

using test::centred;
using test::place;
using test::UiTest;

// The axis-aligned box around the corners, in canvas pixels.
Rect boxOf(const std::array<Vec2, 4>& corners) {
    // Starting from the first corner rather than zero keeps a box that lies away from the origin
    // from being stretched to it. Minimum and maximum are taken per axis, so corner order does not
    // matter; a rotated rect needs that, as its first corner need not be its lower left one on
    // screen.
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Each field is compared within a thousandth of a pixel, since corners come out of float
// arithmetic; a failure then names the edge or size that is off.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct LayoutCase {
    const char* name;
    // On an axis where both anchors agree, sizeDelta is the size itself; where they differ, it is
    // added to the span between them. Position and sizeDelta are in UI units, each worth two of
    // the pixels expected below.
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    // In canvas pixels of the 800 x 600 screen; the canvas is 400 x 300 UI units.
    Rect pixels;
};

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheRectOnTheScreen) {
    const LayoutCase& c = GetParam();
    RectTransform* rt = nullptr;
    enter([&](Scene&, SceneObject& canvas) {
        // place() takes the pivot last while the case lists it before the position, so the
        // arguments do not follow field order.
        rt = &place(canvas, "Element", c.anchorMin, c.anchorMax, c.position, c.sizeDelta, c.pivot);
    });
    expectRect(boxOf(rt->worldCorners()), c.pixels);
    // The anchored position survives the canvas fitting the screen after the build.
    EXPECT_NEAR(rt->anchoredPosition().x, c.position.x, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, c.position.y, 1e-3f);
}

// StretchInset: the anchors span 400 x 300 units, -20 leaves 380 x 280, and centring puts 10 units
// on each side, so 20 pixels. TopRightButton: its own top right corner sits 10 units inside the
// screen's, at (390, 290); 60 x 40 units back from there is (330, 250), or pixel (660, 500).
// LeftColumnWithPivotRight mixes both rules: the width is 50 and the height 300 - 100 = 200, with
// the right edge at x = 100, so the left one is at 50 units, or 100 pixels.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"Centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 50},
                   {300, 250, 200, 100}},
        LayoutCase{"CentredOffset",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, -30},
                   {100, 50},
                   {300, 190, 200, 100}},
        LayoutCase{"FullScreen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 800, 600}},
        LayoutCase{
            "StretchInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {20, 20, 760, 560}},
        LayoutCase{
            "TopRightButton", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {60, 40}, {660, 500, 120, 80}},
        LayoutCase{"BottomCentreButton",
                   {0.5f, 0},
                   {0.5f, 0},
                   {0.5f, 0},
                   {0, 20},
                   {200, 30},
                   {200, 40, 400, 60}},
        LayoutCase{"LowerLeftPivot",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {10, 10},
                   {20, 20},
                   {420, 320, 40, 40}},
        LayoutCase{"BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 50}, {0, 0, 800, 100}},
        LayoutCase{"LeftColumnWithPivotRight",
                   {0, 0},
                   {0, 1},
                   {1, 0.5f},
                   {100, 0},
                   {50, -100},
                   {100, 100, 100, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, RotationAndScaleTurnTheRectAboutItsPivot) {
    RectTransform* rt = nullptr;
    enter([&](Scene&, SceneObject& canvas) {
        rt = &place(canvas, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 20}, {0, 0.5f});
        rt->object().setLocalEulerAngles({0, 0, 90});
        rt->object().setLocalScale({0.5f, 1, 1});
    });
    // 100 x 20 units, halved in width, turned upright about its left middle at the screen centre.
    const auto corners = rt->worldCorners();
    // The bar is 50 x 20 units after scaling. Upright it rises 50 units (100 pixels) from the
    // pivot at (400, 300) and reaches 10 units (20 pixels) to either side, hence x from 380 to
    // 420.
    expectRect(boxOf(corners), {380, 300, 40, 100});
    // The box alone does not show which corner is which. This one starts 10 units below the pivot,
    // and a quarter turn counterclockwise takes it 10 units to the right: 400 + 20 = 420.
    EXPECT_NEAR(corners[0].x, 420, 1e-3f); // the lower left corner turned to the right
    EXPECT_NEAR(corners[0].y, 300, 1e-3f);
}

TEST_F(UiTest, ChildrenFollowTheirParentsRectAndTheScreen) {
    RectTransform *panel = nullptr, *fill = nullptr, *corner = nullptr, *fullScreen = nullptr,
                  *edge = nullptr;
    enter([&](Scene&, SceneObject& canvas) {
        panel = &centred(canvas, "Panel", {0, 0}, {200, 100});
        fill = &place(panel->object(), "Fill", {0, 0}, {1, 1}, {0, 0}, {-20, -20});
        corner = &place(fill->object(), "Corner", {1, 1}, {1, 1}, {-5, -5}, {10, 10}, {1, 1});
        fullScreen = &place(canvas, "Fade", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        edge = &place(canvas, "Menu", {0, 1}, {0, 1}, {10, -10}, {40, 40}, {0, 1});
    });
    // Resizing after the build checks that descendants follow a later change too, through two
    // levels: Fill depends on the panel and Corner on Fill.
    panel->setSizeDelta({300, 200});
    // The panel is now 300 x 200 units and Fill 20 less each way, 280 x 180, or 560 x 360 pixels
    // around (400, 300).
    expectRect(boxOf(fill->worldCorners()), {120, 120, 560, 360});
    // Fill's upper right corner is at (680, 480). Five units inward is (670, 470), where this
    // rect's own upper right corner sits, and it is 20 pixels wide and high.
    expectRect(boxOf(corner->worldCorners()), {650, 450, 20, 20});
    EXPECT_EQ(corner->anchoredPosition(), (Vec2{-5, -5}));

    driver.engine().setScreenSize(1000, 500);
    expectRect(boxOf(fullScreen->worldCorners()), {0, 0, 1000, 500});
    // Anchored to the top left, now (0, 500): 10 units in and down gives (20, 480) for the top
    // edge, and 80 pixels lower is 400. The menu keeps its distance to the top although the screen
    // got lower.
    expectRect(boxOf(edge->worldCorners()), {20, 400, 80, 80});
    expectRect(boxOf(fill->worldCorners()), {220, 70, 560, 360});
}

TEST_F(UiTest, GameCodeMovingTheObjectMovesTheAnchoredPosition) {
    RectTransform* rt = nullptr;
    enter([&](Scene&, SceneObject& canvas) {
        rt = &place(canvas, "Handle", {0, 0}, {0, 0}, {50, 50}, {20, 20});
    });
    // World points are canvas pixels: the handle's x follows a pointer's x.
    Vec3 p = rt->object().position();
    EXPECT_NEAR(p.x, 100, 1e-3f);
    p.x = 300;
    rt->object().setPosition(p);
    // Moving the object must write back into the anchored position: pixel 300 over scale 2 is 150
    // units from the left edge. The box then reaches 20 pixels to each side of (300, 100), as y
    // was left alone.
    EXPECT_NEAR(rt->anchoredPosition().x, 150, 1e-3f);
    expectRect(boxOf(rt->worldCorners()), {280, 80, 40, 40});
}

struct ScalerCase {
    int width, height;
    float scale;
};

class CanvasScalerTest : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerTest, TheComposedAreaFitsEveryScreen) {
    const ScalerCase c = GetParam();
    // The size is set before the scene is entered, so the scale is checked as it comes out of the
    // build, not after a later resize.
    driver.engine().setScreenSize(c.width, c.height);
    Canvas* canvas = nullptr;
    RectTransform* composed = nullptr;
    enter([&](Scene&, SceneObject& canvasObject) {
        canvas = canvasObject.getComponent<Canvas>();
        canvasObject.addComponent<CanvasScaler>();
        composed = &centred(canvasObject, "Composed", {0, 0}, {1920, 1080});
    });
    // The expected scale is the smaller of width / 1920 and height / 1080. For 1024 x 768 these
    // are 0.533 and 0.711; taking the larger would push the composed area over the sides.
    EXPECT_NEAR(canvas->scaleFactor, c.scale, 1e-4f);
    const Rect box = boxOf(composed->worldCorners());
    EXPECT_GE(box.x, -1e-2f);
    EXPECT_GE(box.y, -1e-2f);
    EXPECT_LE(box.x + box.width, c.width + 1e-2f);
    EXPECT_LE(box.y + box.height, c.height + 1e-2f);
    // One side fills the screen exactly.
    EXPECT_TRUE(std::fabs(box.width - c.width) < 1e-2f || std::fabs(box.height - c.height) < 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest,
                         ::testing::Values(ScalerCase{1920, 1080, 1},
                                           ScalerCase{1280, 720, 2.0f / 3},
                                           ScalerCase{1024, 768, 1024.0f / 1920},
                                           ScalerCase{2340, 1080, 1},
                                           ScalerCase{1080, 2340, 1080.0f / 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
} // namespace tavi
