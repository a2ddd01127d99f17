// Drawing the UI: the geometry a device receives, the order of canvases and
// elements, and the pixels of an offscreen frame.

#include "platform/render/sdl_render_device.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_renderer.hpp"
#include "ui_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace tavi {
namespace {

using test::centred;
using test::place;
using test::RecordingDevice;
using test::UiTest;

BitmapRef blankBitmap(int width, int height, Rgba8 fill = {}) {
    auto b = std::make_shared<Bitmap>();
    b->width = width;
    b->height = height;
    b->source = "test";
    // Appends four bytes per pixel, so rgba ends up with width * height * 4 of them, the layout
    // that at() below relies on when it reads a frame.
    for (int i = 0; i < width * height; ++i)
        b->rgba.insert(b->rgba.end(), {fill.r, fill.g, fill.b, fill.a});
    return b;
}

// The region is in bitmap pixels and is not checked here, so callers must keep it inside the
// bitmap. The sprite shares ownership of the bitmap, which lets a test pass in a temporary.
SpriteRef spriteOf(BitmapRef bitmap, int x, int y, int width, int height) {
    auto s = std::make_shared<Sprite>();
    s->bitmap = std::move(bitmap);
    s->x = x, s->y = y, s->width = width, s->height = height;
    return s;
}

// The device box of a call's vertices.
Rect boxOf(const RecordingDevice::Call& call) {
    // Starts from the first vertex, so the call must have at least one. Device y points down,
    // which makes the result's y the top edge and y + height the bottom edge.
    Vec2 lo = call.vertices[0].position, hi = lo;
    for (const auto& v : call.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The positions and texture coordinates come from float arithmetic, including rotations, so they
// are compared with a small tolerance instead of exactly.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Checks the full geometry of one image, first upright and then turned, with a sprite that covers
// only part of its bitmap.
TEST_F(UiTest, AnImageDrawsItsSpriteRegionIntoItsTurnedRect) {
    Image* image = nullptr;
    const BitmapRef bitmap = blankBitmap(100, 80);
    enter([&](Scene&, SceneObject& canvas) {
        image = &centred(canvas, "Icon", {0, 0}, {100, 50}).object().addComponent<Image>();
        // The region starts at (10, 20) and is 30 x 40 in a bitmap of 100 x 80. So u runs from
        // 10/100 = 0.1 to 40/100 = 0.4, and v from 20/80 = 0.25 to 60/80 = 0.75. The unequal
        // numbers make swapped axes show up.
        image->sprite = spriteOf(bitmap, 10, 20, 30, 40);
        // Four different channel values, so a mixed-up channel cannot go unnoticed.
        image->color = {1, 0.5f, 0.25f, 0.75f};
    });
    RecordingDevice device(kWidth, kHeight);
    UiRenderer::draw(driver.scene(), device);
    ASSERT_EQ(device.calls.size(), 1u);
    const auto& call = device.calls[0];
    // Compares the references, so the device must get the sprite's own bitmap and not a copy with
    // equal pixels.
    EXPECT_EQ(call.bitmap, bitmap);
    // Stops the test on a wrong count, because the loop below indexes four vertices.
    ASSERT_EQ(call.vertices.size(), 4u);
    // Two triangles that share the diagonal from corner 0 to corner 2 and together fill the rect.
    EXPECT_THAT(call.indices, ::testing::ElementsAre(0, 1, 2, 0, 2, 3));
    // Device pixels have y down; the corners run clockwise from the upper left, the
    // order the software renderer copies as a rectangle.
    const Vec2 positions[4] = {{300, 250}, {500, 250}, {500, 350}, {300, 350}};
    const Vec2 uvs[4] = {{0.1f, 0.25f}, {0.4f, 0.25f}, {0.4f, 0.75f}, {0.1f, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        expectNear(call.vertices[i].position, positions[i]);
        expectNear(call.vertices[i].uv, uvs[i]);
        EXPECT_EQ(call.vertices[i].color, image->color);
    }

    image->object().setLocalEulerAngles({0, 0, 90});
    // The device keeps adding to its list, so the first drawing must be removed before the second
    // is counted.
    device.calls.clear();
    UiRenderer::draw(driver.scene(), device);
    ASSERT_EQ(device.calls.size(), 1u);
    // A quarter turn anticlockwise on screen: the upper left corner goes to the lower left.
    expectNear(device.calls[0].vertices[0].position, {350, 400});
    // The opposite corner. It started 100 right and 50 below the centre (400, 300), and a quarter
    // turn anticlockwise puts it 50 right and 100 above. Two opposite corners are enough to fix
    // both the direction of the turn and its centre.
    expectNear(device.calls[0].vertices[2].position, {450, 200});
}

// Each image has one colour, so the colours of the calls spell out the drawing order. Grey marks
// images that must not be drawn.
TEST_F(UiTest, CanvasesDrawBySortingOrderAndElementsInHierarchyOrder) {
    const Rgba red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, grey{0.5f, 0.5f, 0.5f};
    enter([&](Scene& s, SceneObject& canvas) {
        // This canvas was created first, so it would be drawn first if scene order decided. The
        // higher order must move it behind the others in the sequence, which puts it on top.
        canvas.getComponent<Canvas>()->sortingOrder = 1;
        centred(canvas, "Top", {0, 0}, {10, 10}).object().addComponent<Image>().color = red;

        auto& lower = s.createObject("Lower");
        lower.addComponent<Canvas>();
        auto& parent = centred(lower, "Parent", {0, 0}, {10, 10}).object();
        parent.addComponent<Image>().color = green;
        centred(parent, "Child", {0, 0}, {10, 10}).object().addComponent<Image>().color = blue;
        centred(lower, "Hidden", {0, 0}, {10, 10}).object().addComponent<Image>().setEnabled(false);
        centred(lower, "Inactive", {0, 0}, {10, 10}).object().setActive(false);
        // The image is added after its object was deactivated, so it must stay undrawn even though
        // the component itself was never disabled. The lookup by path has to find inactive objects
        // for this to work.
        s.find("Lower/Inactive")->addComponent<Image>().color = grey;

        auto& off = s.createObject("Off");
        // Here the image and its object are both active, so only the disabled canvas keeps it from
        // being drawn.
        off.addComponent<Canvas>().setEnabled(false);
        centred(off, "Unseen", {0, 0}, {10, 10}).object().addComponent<Image>().color = grey;
    });
    RecordingDevice device(kWidth, kHeight);
    UiRenderer::draw(driver.scene(), device);
    std::vector<Rgba> colours;
    for (const auto& call : device.calls)
        colours.push_back(call.vertices[0].color);
    // Matches the whole list, so an extra call for a hidden element fails too. The parent comes
    // before its child, which leaves the child visible on top.
    EXPECT_THAT(colours, ::testing::ElementsAre(green, blue, red));
}

// The pivot does two jobs: it fixes where the rect lies around the canvas centre, and it decides
// which side the picture moves to when the rect has room to spare. rectSize is in UI units, so it
// doubles in pixels.
struct AspectCase {
    const char* name;
    Vec2 pivot;
    Vec2 rectSize;
    // The drawn box in device pixels (y down).
    Rect drawn;
};

class PreserveAspectTest : public UiTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(PreserveAspectTest, FitsTheSpriteTowardThePivot) {
    const AspectCase& c = GetParam();
    enter([&](Scene&, SceneObject& canvas) {
        auto& image =
            place(canvas, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, c.rectSize, c.pivot)
                .object()
                .addComponent<Image>();
        // The sprite is twice as wide as it is high, and none of the rects below has that shape,
        // so each case leaves space on one axis.
        image.sprite = spriteOf(blankBitmap(200, 100), 0, 0, 200, 100);
        image.preserveAspect = true;
    });
    RecordingDevice device(kWidth, kHeight);
    UiRenderer::draw(driver.scene(), device);
    ASSERT_EQ(device.calls.size(), 1u);
    const Rect box = boxOf(device.calls[0]);
    EXPECT_NEAR(box.x, c.drawn.x, 1e-3f);
    EXPECT_NEAR(box.y, c.drawn.y, 1e-3f);
    EXPECT_NEAR(box.width, c.drawn.width, 1e-3f);
    EXPECT_NEAR(box.height, c.drawn.height, 1e-3f);
}

// In TallRectPivotAtTheBottom the rect is 200 x 200 pixels with its lower left corner at (400,
// 300), so it spans device y 100..300. The picture fits at 200 x 100 and rests on the bottom,
// giving y 200..300. In WideRectPivotAtTheRight the rect spans x 0..400, and the 200 pixels of
// picture end at 400.
INSTANTIATE_TEST_SUITE_P(
    Pivots, PreserveAspectTest,
    ::testing::Values(
        AspectCase{"TallRectCentred", {0.5f, 0.5f}, {100, 100}, {300, 250, 200, 100}},
        AspectCase{"TallRectPivotAtTheBottom", {0, 0}, {100, 100}, {400, 200, 200, 100}},
        AspectCase{"WideRectCentred", {0.5f, 0.5f}, {300, 50}, {300, 250, 200, 100}},
        AspectCase{"WideRectPivotAtTheRight", {1, 0.5f}, {200, 50}, {200, 250, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

// The two numbers spell out by hand what the alignment means, so the test does not derive its
// expectation from the enum's values.
struct AlignCase {
    TextAlignment alignment;
    // Which edge of the rect the line touches: -1 low, 0 centred, 1 high.
    int horizontal, vertical;
};

class TextAlignmentTest : public UiTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignmentTest, PlacesTheLinesInTheRect) {
    Text* text = nullptr;
    enter([&](Scene&, SceneObject& canvas) {
        text = &centred(canvas, "Label", {0, 0}, {300, 200}).object().addComponent<Text>();
        text->text = "Ahoj";
        text->fontSize = 20;
        text->alignment = GetParam().alignment;
    });
    RecordingDevice device(kWidth, kHeight);
    UiRenderer::draw(driver.scene(), device);
    // The text has a single line, and a line is drawn with one call.
    ASSERT_EQ(device.calls.size(), 1u);
    // The size of the line depends on the font, so the test takes it from the drawn box and checks
    // only where the box was put.
    const Rect box = boxOf(device.calls[0]);
    // The rect spans device pixels 100..700 x 100..500.
    const float left = GetParam().horizontal < 0    ? 100
                       : GetParam().horizontal == 0 ? 400 - box.width / 2
                                                    : 700 - box.width;
    // Vertical 1 means the upper edge, which is the smaller y on the device, so the signs run the
    // other way from the horizontal ones.
    const float top = GetParam().vertical > 0    ? 100
                      : GetParam().vertical == 0 ? 300 - box.height / 2
                                                 : 500 - box.height;
    EXPECT_NEAR(box.x, left, 1e-2f);
    EXPECT_NEAR(box.y, top, 1e-2f);
    // Asking for the layout again must give the very bitmap that was drawn, so the text was not
    // rendered anew for the query.
    EXPECT_EQ(device.calls[0].bitmap, text->layout().lines.at(0).bitmap);
}

std::string alignmentName(const ::testing::TestParamInfo<AlignCase>& info) {
    // Adding 1 turns -1, 0 and 1 into the indices 0, 1 and 2. For UpperLeft, with horizontal -1
    // and vertical 1, that gives rows[2] and columns[0].
    static const char* const rows[] = {"Lower", "Middle", "Upper"};
    static const char* const columns[] = {"Left", "Center", "Right"};
    return std::string(rows[info.param.vertical + 1]) + columns[info.param.horizontal + 1];
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignmentTest,
                         ::testing::Values(AlignCase{TextAlignment::UpperLeft, -1, 1},
                                           AlignCase{TextAlignment::UpperCenter, 0, 1},
                                           AlignCase{TextAlignment::MiddleRight, 1, 0},
                                           AlignCase{TextAlignment::MiddleCenter, 0, 0},
                                           AlignCase{TextAlignment::LowerLeft, -1, -1},
                                           AlignCase{TextAlignment::LowerRight, 1, -1}),
                         alignmentName);

// Three lines give two distances, so the test also shows that the spacing is the same throughout
// and does not build up an error.
TEST_F(UiTest, LineSpacingMultipliesTheDistanceBetweenLines) {
    Text* text = nullptr;
    enter([&](Scene&, SceneObject& canvas) {
        text = &centred(canvas, "Label", {0, 0}, {300, 200}).object().addComponent<Text>();
        text->text = "Erste Zeile\nzweite Zeile\ndritte";
        text->lineSpacing = 0.9f;
        text->alignment = TextAlignment::LowerCenter;
    });
    RecordingDevice device(kWidth, kHeight);
    UiRenderer::draw(driver.scene(), device);
    ASSERT_EQ(device.calls.size(), 3u);
    // lineSkip is in UI units, and kScale turns it into device pixels. A lineSkip of 20, for
    // example, would give 20 * 0.9 * 2 = 36 pixels.
    const float pitch = text->layout().lineSkip * 0.9f * kScale;
    EXPECT_NEAR(boxOf(device.calls[1]).y - boxOf(device.calls[0]).y, pitch, 1e-2f);
    EXPECT_NEAR(boxOf(device.calls[2]).y - boxOf(device.calls[1]).y, pitch, 1e-2f);
    // The last line sits on the rect's bottom (device y 500).
    EXPECT_NEAR(boxOf(device.calls[2]).y + boxOf(device.calls[2]).height, 500, 1e-2f);
}

// Draws with a real offscreen device in place of the recording one, for checks that need blended
// pixels and not just geometry.
class UiPixelTest : public UiTest {
protected:
    // The white background is part of the expectations: the tests work out their blended colours
    // from it and tell ink from background by it. Clearing first also keeps a frame free of
    // earlier drawing.
    Bitmap drawFrame() {
        device->clear({1, 1, 1, 1});
        UiRenderer::draw(driver.scene(), *device);
        return device->readPixels();
    }
    static Rgba8 at(const Bitmap& frame, int x, int y) {
        // Rows follow each other without padding, four bytes per pixel. Pixel (5, 5) of a frame
        // 800 wide starts at byte (5 * 800 + 5) * 4 = 16020. x and y must lie inside the frame, as
        // nothing checks them here.
        const auto* p =
            &frame.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                         static_cast<std::size_t>(x)) *
                        4];
        return {p[0], p[1], p[2], p[3]};
    }
    static bool near(Rgba8 a, Rgba8 b) {
        // Allows a difference of 3 per channel, since blending may round either way: half of 255
        // is 127.5, which can come out as 127 or 128. Alpha is not compared.
        auto close = [](int x, int y) { return x - y <= 3 && y - x <= 3; };
        return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
    }
    std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::offscreen(kWidth, kHeight);
};

// Half-transparent black halves what lies below: white becomes (128, 128, 128) and pure red
// becomes (128, 0, 0).
TEST_F(UiPixelTest, AHalfFadedFullScreenImageDarkensEverythingBelowIt) {
    enter([&](Scene& s, SceneObject& canvas) {
        auto& red = centred(canvas, "Red", {0, 0}, {100, 50}).object().addComponent<Image>();
        // Four by four pixels are enough, because the sprite is uniform and gets stretched over
        // the rect, pixels 300..500 x 250..350.
        red.sprite = spriteOf(blankBitmap(4, 4, {255, 0, 0, 255}), 0, 0, 4, 4);
        auto& fadeCanvas = s.createObject("FadeCanvas");
        // The order puts the fade above the fixture's canvas. Its anchors stretch it to the edges,
        // so it fills the screen without this canvas being given a scale factor.
        fadeCanvas.addComponent<Canvas>().sortingOrder = 10;
        place(fadeCanvas, "Fade", {0, 0}, {1, 1}, {0, 0}, {0, 0})
            .object()
            .addComponent<Image>()
            .color = {0, 0, 0, 0.5f};
    });
    const Bitmap frame = drawFrame();
    ASSERT_EQ(frame.width, kWidth);
    // A point near the screen's corner shows that the fade reaches that far. The others test the
    // red image at its middle, five pixels inside its upper left corner and five pixels outside
    // its left edge, where only faded white may show.
    EXPECT_TRUE(near(at(frame, 5, 5), {128, 128, 128, 255}));
    EXPECT_TRUE(near(at(frame, 400, 300), {128, 0, 0, 255}));
    EXPECT_TRUE(near(at(frame, 305, 255), {128, 0, 0, 255}));
    EXPECT_TRUE(near(at(frame, 295, 300), {128, 128, 128, 255}));
}

TEST_F(UiPixelTest, TextIsInkedInItsColourWithinItsRect) {
    enter([&](Scene&, SceneObject& canvas) {
        // The rect is 400 x 80 pixels around the centre, which gives the bounds 200..600 x
        // 260..340 used in the loop.
        auto& text = centred(canvas, "Label", {0, 0}, {200, 40}).object().addComponent<Text>();
        // The accents reach above and below the plain letters, so they would be the first to leave
        // the rect, and they need text handling beyond ASCII.
        text.text = "Žluťoučký kůň";
        text.fontSize = 16;
        text.color = {1, 0, 0, 1};
        text.alignment = TextAlignment::MiddleCenter;
    });
    const Bitmap frame = drawFrame();
    int inked = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba8 c = at(frame, x, y);
            // White has green 255, and red ink lowers it in proportion to its coverage. Pixels
            // above 200 are background or the faintest edges and are left out. Red over white
            // keeps the red channel at 255 whatever the coverage, so a lower value would mean that
            // black got into the blend.
            if (c.g > 200) continue;
            // Every inked pixel is red, never darkened toward black.
            EXPECT_GT(c.r, 250) << x << "," << y;
            const bool inRect = x >= 200 && x < 600 && y >= 260 && y < 340;
            (inRect ? inked : outside) += 1;
        }
    // Without a minimum, a frame with no text at all would pass the other checks.
    EXPECT_GT(inked, 500);
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace tavi
