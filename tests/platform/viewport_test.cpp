// The view is at least 4 : 3: narrower screens show it full width between
// bars, and pointer and drawing both go through the same viewport.

#include "test_name.hpp"

#include "platform/camera.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/view.hpp"
#include "platform/scene.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tavi {
namespace {

// One screen size with the viewport it must give; `name` also becomes the suffix of the generated
// test's name.
struct ViewportCase {
    const char* name;
    int screenWidth, screenHeight;
    Viewport expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it, a
// failure would show the struct's raw bytes.
void PrintTo(const ViewportCase& c, std::ostream* os) { *os << c.name; }

class ViewportTest : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(ViewportTest, NarrowScreensGetBarsAboveAndBelow) {
    const ViewportCase& c = GetParam();
    const Viewport v = Viewport::Of(c.screenWidth, c.screenHeight);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.width, c.expected.width);
    EXPECT_EQ(v.height, c.expected.height);
}

// Through the camera and through the drawn view, the viewport's corners are
// the view's corners, whatever the bars.
TEST_P(ViewportTest, PointerAndDrawingAgreeOnTheViewportsCorners) {
    const ViewportCase& c = GetParam();
    EngineConfig config;
    config.screenWidth = c.screenWidth;
    config.screenHeight = c.screenHeight;
    HeadlessDriver driver(config);
    driver.engine().registerScene(1, [](Scene& s) {
        auto& object = s.createObject("Main Camera");
        // With an orthographic half-height of 20 around y = 20, the view spans y from 0 to 40,
        // which gives the fixed top and bottom edges checked below.
        object.setLocalPosition({10, 20, -10});
        object.addComponent<Camera>().orthographicSize = 20;
    });
    driver.engine().enterScene(1);
    const Camera& camera = *Camera::main();
    const Viewport& v = c.expected;
    // The half-width follows the viewport's proportions, not the screen's: for Upright it is 20 *
    // 720 / 540, about 26.7, so the view's left edge lies at about -16.7.
    const float halfWidth = 20 * static_cast<float>(v.width) / static_cast<float>(v.height);
    const Vec3 topLeft = camera.screenToWorldPoint({static_cast<float>(v.x), static_cast<float>(v.y)});
    EXPECT_NEAR(topLeft.x, 10 - halfWidth, 1e-3f);
    EXPECT_NEAR(topLeft.y, 40, 1e-3f);
    const Vec2 bottomRight = camera.worldToScreenPoint({10 + halfWidth, 0, 0});
    EXPECT_NEAR(bottomRight.x, static_cast<float>(v.x + v.width), 1e-2f);
    EXPECT_NEAR(bottomRight.y, static_cast<float>(v.y + v.height), 1e-2f);
    // The drawn point is compared with the camera's own answer, so the two conversions must agree
    // with each other to a hundredth of a pixel.
    const View view = View::Of(camera, c.screenWidth, c.screenHeight);
    const Vec2 drawn = view.toScreen({10 + halfWidth, 0, 0});
    EXPECT_NEAR(drawn.x, bottomRight.x, 1e-2f);
    EXPECT_NEAR(drawn.y, bottomRight.y, 1e-2f);
}

// A narrow screen keeps its width and gets three quarters of it as height, rounded down: 720 gives
// 540, with bars of (1280 - 540) / 2 = 370. Square leaves 225 spare rows and an upper bar of 112,
// the half row being dropped. JustBelowFourToThree gives 767 and a single spare row, so y stays 0.
INSTANTIATE_TEST_SUITE_P(Screens, ViewportTest,
                         ::testing::Values(ViewportCase{"Landscape", 1280, 720, {0, 0, 1280, 720}},
                                           ViewportCase{"FourToThree", 1024, 768, {0, 0, 1024, 768}},
                                           ViewportCase{"Wide", 2400, 1080, {0, 0, 2400, 1080}},
                                           ViewportCase{"Upright", 720, 1280, {0, 370, 720, 540}},
                                           ViewportCase{"Square", 900, 900, {0, 112, 900, 675}},
                                           ViewportCase{"JustBelowFourToThree", 1023, 768, {0, 0, 1023, 767}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavi
