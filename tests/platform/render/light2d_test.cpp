/*
 * Checks how light fades between a light's two radii, first as plain numbers and then as pixels of
 * an offscreen frame. The pixel tests build a scene with addLight and addLit, adjust the returned
 * references and compare at() with expected colours. at() reads the frame kept by the last draw(),
 * so a changed light or sprite shows only after another draw().
 */
#include "test_name.hpp"
#include "render_fixture.hpp"

#include "platform/render/light2d.hpp"
#include "platform/render/sprite_mask.hpp"

namespace tavi::render_test {
namespace {

struct AttenuationCase {
    float distance, falloff, expected;
};

class AttenuationTest : public ::testing::TestWithParam<AttenuationCase> {};

// With radii 1 and 3 the ramp is t = (3 - distance) / 2, smoothed as t * t * (3 - 2 * t) and
// raised to the falloff. Distance 1.5 gives t = 0.75 and 0.5625 * 1.5 = 0.84375; distance 2 gives
// 0.5, which falloff 2 squares to 0.25.
TEST_P(AttenuationTest, FullInsideInnerNoneFromOuterSmoothBetween) {
    const AttenuationCase& c = GetParam();
    Light2D light;
    light.innerRadius = 1;
    light.outerRadius = 3;
    light.falloff = c.falloff;
    EXPECT_NEAR(light.attenuation(c.distance), c.expected, 1e-5f) << "distance " << c.distance;
}

INSTANTIATE_TEST_SUITE_P(Ramp, AttenuationTest,
                         ::testing::Values(AttenuationCase{0, 1, 1}, AttenuationCase{1, 1, 1},
                                           AttenuationCase{2, 1, 0.5f}, // smooth step at its middle
                                           AttenuationCase{1.5f, 1, 0.84375f}, // t = 0.75
                                           AttenuationCase{2, 2, 0.25f},
                                           AttenuationCase{2, 0.5f, 0.70710678f},
                                           AttenuationCase{3, 1, 0}, AttenuationCase{7, 1, 0}),
                         [](const auto& info) {
                             // Distance 2 occurs three times, so the falloff is needed to keep the
                             // test names unique.
                             return test::caseName("At" + std::to_string(info.param.distance) + "Falloff" +
                                                   std::to_string(info.param.falloff));
                         });

class LightTest : public RenderTest {
protected:
    Light2D& addLight(Light2D::Type type, Vec3 position = {}) {
        auto& o = scene.createObject("Light");
        o.setLocalPosition(position);
        auto& l = o.addComponent<Light2D>();
        l.type = type;
        return l;
    }
    SpriteRenderer& addLit(Vec3 position, int width, int height) {
        SpriteRenderer& r = addSprite("Lit", solidSprite(kWhite, width, height), position);
        r.material = SpriteMaterial::Lit;
        return r;
    }
};

TEST_F(LightTest, PointLightBrightensNearAndLeavesFarDark) {
    Light2D& light = addLight(Light2D::Type::Point, {-4, 0, 0});
    light.innerRadius = 0.5f;
    light.outerRadius = 5;
    addLit({0, 2, 0}, 120, 20);                                   // x -6..6, y 1..3
    addSprite("Unlit", solidSprite(kWhite, 120, 20), {0, -2, 0}); // y -3..-1
    draw();
    // Along the lit strip the light fades with distance from (-4, 0).
    const Rgba8 close = at({-4, 1.2f}), middle = at({-1, 1.2f}), far = at({4, 1.2f});
    // far is about 8.1 units from the light, beyond the outer radius of 5, so it must be black and
    // not merely dim.
    EXPECT_GT(close.r, 230);
    EXPECT_GT(close.r, middle.r + 40);
    EXPECT_GT(middle.r, 20);
    EXPECT_TRUE(near(far, kBlack, 1));
    // Shading is smooth: neighbouring pixels differ by little.
    const auto [x0, y0] = pixelOf({-6, 1.5f});
    for (int x = x0 + 1; x < x0 + 120; ++x)
        EXPECT_LE(std::abs(pixelAt(frame, x, y0).r - pixelAt(frame, x - 1, y0).r), 12) << "x " << x;
    // The unlit strip ignores the light.
    EXPECT_TRUE(near(at({-4, -1.2f}), kWhite));
    EXPECT_TRUE(near(at({4, -1.2f}), kWhite));
}

TEST_F(LightTest, GlobalLightsTintAndSumClampedAndNoLightIsDark) {
    SpriteRenderer& lit = addLit({}, 40, 40);
    lit.color = {1, 1, 1, 1};
    draw();
    EXPECT_TRUE(near(at({0, 0}), kBlack));

    Light2D& warm = addLight(Light2D::Type::Global);
    warm.color = {1, 0.5f, 0.25f, 1};
    warm.intensity = 0.8f;
    draw();
    EXPECT_TRUE(near(at({0, 0}), {204, 102, 51, 255}));

    Light2D& more = addLight(Light2D::Type::Global, {50, 50, 0}); // position does not matter
    more.color = {1, 1, 1, 1};
    more.intensity = 0.7f;
    draw();
    // White at 0.7 adds 178.5 to each channel of 204, 102, 51: red and green pass 255 and clamp,
    // blue comes to 229.5 and rounds to 230.
    EXPECT_TRUE(near(at({0, 0}), {255, 255, 230, 255}));

    // Leaves warm alone: red is 204 * 0.5 * 0.5 = 51, green 102 * 0.5 = 51 and blue 51 * 0.5
    // rounds to 26, blended over opaque black.
    more.setEnabled(false);
    lit.color = {0.5f, 1, 1, 0.5f};
    draw();
    // Light times the sprite's colour; alpha from the sprite alone.
    EXPECT_TRUE(near(at({0, 0}), {51, 51, 26, 255}));
}

TEST_F(LightTest, ShadingFollowsTheFalloffOnAMaskedSprite) {
    Light2D& light = addLight(Light2D::Type::Point, {0, 0, 0});
    light.color = {0, 1, 0, 1};
    light.innerRadius = 1;
    light.outerRadius = 5;
    SpriteMask& mask = scene.createObject("Mask").addComponent<SpriteMask>();
    // Spans x from 0.3 to 4.7 along the axis, so the five points sampled below lie inside it.
    mask.addCircle({2.5f, 0}, 2.2f);
    SpriteRenderer& lit = addLit({}, 120, 100);
    lit.maskInteraction = MaskInteraction::VisibleInsideMask;
    draw();
    for (const float x : {0.5f, 1.5f, 2.5f, 3.3f, 4.1f}) {
        // A pixel is 0.1 units wide, so 0.05 moves from its left edge to its centre.
        const auto expected =
            static_cast<std::uint8_t>(std::lround(255 * light.attenuation(x + 0.05f)));
        // Within 5%: the light is exact at grid corners and linear between them.
        EXPECT_TRUE(near(at({x, 0}), {0, expected, 0, 255}, 13)) << "x " << x;
    }
    // Both points are on the sprite and within the light's reach, 1 and about 3.5 units away, but
    // outside the circle, so it is the mask that makes them black.
    EXPECT_TRUE(near(at({-1, 0}), kBlack));
    EXPECT_TRUE(near(at({2.5f, 2.5f}), kBlack));
}

} // namespace
} // namespace tavi::render_test
