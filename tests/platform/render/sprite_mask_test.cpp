/*
 * Checks how shapes attached to scene objects cut sprites, by drawing small scenes and comparing
 * single pixels with the expected colours. The drawing tests place masks, add a sprite whose
 * interaction selects the inside, the outside or no masking, call draw() and then read the result.
 * Reads see the last drawn frame, so each change to a mask or sprite needs another draw() before
 * it is checked. World positions map to pixels at 10 per unit, with the origin at the middle of
 * the screen. The last test draws nothing and checks the errors for bad shapes instead.
 */
#include "render_fixture.hpp"

#include "platform/render/quad_painter.hpp"
#include "platform/render/sprite_mask.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace tavi::render_test {
namespace {

class MaskTest : public RenderTest {
protected:
    // The name matters beyond lookup: shape errors quote it. Shapes are given relative to the
    // object, so position moves them all together.
    SpriteMask& addMask(const std::string& name, Vec3 position = {}) {
        auto& o = scene.createObject(name);
        o.setLocalPosition(position);
        return o.addComponent<SpriteMask>();
    }
    // A white sprite over most of the screen.
    SpriteRenderer& addCover(MaskInteraction interaction, int order = 0) {
        // At 10 pixels per unit this spans x from -7 to 7 and y from -5 to 5, leaving a black
        // border of 10 pixels.
        SpriteRenderer& r = addSprite("Cover", solidSprite(kWhite, 140, 100));
        r.maskInteraction = interaction;
        r.sortingOrder = order;
        return r;
    }
};

// Points inside and outside a circle of radius 2 at the origin, close to its edge.
const Vec2 kInsideCircle[] = {{0, 0}, {1.8f, 0}, {0, -1.8f}, {1.3f, 1.3f}};
const Vec2 kOutsideCircle[] = {{2.2f, 0}, {0, 2.2f}, {1.5f, -1.5f}, {-5, 3}};

TEST_F(MaskTest, CircleMaskShowsOnlyInsideOrOnlyOutside) {
    addMask("Mask").addCircle({0, 0}, 2);
    SpriteRenderer& cover = addCover(MaskInteraction::VisibleInsideMask);
    draw();
    for (Vec2 p : kInsideCircle)
        EXPECT_TRUE(near(at(p), kWhite)) << p.x << ", " << p.y;
    for (Vec2 p : kOutsideCircle)
        EXPECT_TRUE(near(at(p), kBlack)) << p.x << ", " << p.y;

    // Only the interaction changes between draws, so the mask must be applied afresh on each draw.
    cover.maskInteraction = MaskInteraction::VisibleOutsideMask;
    draw();
    for (Vec2 p : kInsideCircle)
        EXPECT_TRUE(near(at(p), kBlack)) << p.x << ", " << p.y;
    for (Vec2 p : kOutsideCircle)
        EXPECT_TRUE(near(at(p), kWhite)) << p.x << ", " << p.y;
    // The pieces around the hole meet without cracks: every pixel of the
    // sprite clear of the circle's edge is drawn.
    int cracks = 0;
    // The bounds stay 5 pixels inside the sprite, which covers columns 10 to 149 and rows 10 to
    // 109, so its own border cannot count as a crack.
    for (int y = 15; y < 105; ++y)
        for (int x = 15; x < 145; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 80,
                        dy = static_cast<float>(y) + 0.5f - 60;
            // The radius of 2 units is 20 pixels; one more pixel of margin skips those the edge
            // may cut. Tolerance 0 makes even a slightly darkened seam count.
            if (std::sqrt(dx * dx + dy * dy) > 21 && !near(pixelAt(frame, x, y), kWhite, 0))
                ++cracks;
        }
    EXPECT_EQ(cracks, 0);

    // The mask is still active here, yet a sprite with no interaction must ignore it.
    cover.maskInteraction = MaskInteraction::None;
    draw();
    for (Vec2 p : kInsideCircle)
        EXPECT_TRUE(near(at(p), kWhite));
    for (Vec2 p : kOutsideCircle)
        EXPECT_TRUE(near(at(p), kWhite));
}

TEST_F(MaskTest, MaskFollowsItsObjectsTransform) {
    // A unit circle scaled to an ellipse 4 wide and 2 high, moved right, as
    // the cave's light grows by its scale.
    SpriteMask& mask = addMask("Light", {3, 0, 0});
    mask.addCircle({0, 0}, 1);
    mask.object().setLocalScale({2, 1, 0});
    addCover(MaskInteraction::VisibleInsideMask);
    draw();
    // The ellipse covers x from 1 to 5 and y from -1 to 1. The point 4.8 is (4.8 - 3) / 2 = 0.9 in
    // the mask's own space, just inside the unit circle; the origin would be lit only if the
    // object's position were ignored.
    EXPECT_TRUE(near(at({4.8f, 0}), kWhite));
    EXPECT_TRUE(near(at({1.2f, 0}), kWhite));
    EXPECT_TRUE(near(at({3, 0.8f}), kWhite));
    EXPECT_TRUE(near(at({3, 1.2f}), kBlack));
    EXPECT_TRUE(near(at({0, 0}), kBlack));
}

TEST_F(MaskTest, ConvexPolygonMaskClipsExactly) {
    // A triangle with corners (-3, -2), (3, -2), (0, 2), given clockwise.
    addMask("Triangle").addPolygon({{0, 2}, {3, -2}, {-3, -2}});
    addCover(MaskInteraction::VisibleInsideMask);
    draw();
    // At y = 1.6 the triangle is only 0.3 wide on either side of the axis, so this probes the tip
    // and the next line a bottom corner.
    EXPECT_TRUE(near(at({0, 1.6f}), kWhite));
    EXPECT_TRUE(near(at({-2.6f, -1.8f}), kWhite));
    EXPECT_TRUE(near(at({0, -2.2f}), kBlack));
    // Just outside the slanted edge x = 3 - 0.75 (y + 2), at y = 0: x = 1.5.
    EXPECT_TRUE(near(at({1.35f, 0.05f}), kWhite));
    EXPECT_TRUE(near(at({1.75f, 0.05f}), kBlack));
    // Every pixel is either untouched or fully drawn: the clipped triangles
    // meet without gaps or overlaps inside.
    int partial = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba8 p = pixelAt(frame, x, y);
            // Tolerance 0 on both colours makes any blended pixel count; the bool adds 0 or 1.
            partial += !near(p, kWhite, 0) && !near(p, kBlack, 0);
        }
    EXPECT_EQ(partial, 0);
}

TEST_F(MaskTest, OverlappingMasksDrawATranslucentSpriteOnce) {
    // Two circles overlapping around the origin; the sprite is half transparent.
    addMask("Left", {-1, 0, 0}).addCircle({0, 0}, 2);
    addMask("Right", {1, 0, 0}).addCircle({0, 0}, 2);
    addSprite("Under", solidSprite(kBlue, 150, 110));
    SpriteRenderer& over = addCover(MaskInteraction::VisibleInsideMask);
    over.color = {1, 0, 0, 0.5f};
    over.sortingOrder = 1;
    draw();
    const Rgba8 once{128, 0, 127, 255};
    // Half red over blue gives (128, 0, 127). The origin lies in both circles, and a second blend
    // there would leave only about 64 of blue. The points at x = -2.5 and 2.5 lie in one circle
    // each, and (0, 2.5) in neither.
    EXPECT_TRUE(near(at({0, 0}), once));
    EXPECT_TRUE(near(at({-2.5f, 0}), once));
    EXPECT_TRUE(near(at({2.5f, 0}), once));
    EXPECT_TRUE(near(at({0, 2.5f}), kBlue));
}

// A masked sprite is the whole sprite where the mask shows it and the
// background where it hides it, to the pixel a tile away from the mask's
// edge: no texel shifted, no crack where its parts meet.
TEST_F(MaskTest, MaskedSpriteIsTheWholeSpriteAwayFromTheEdge) {
    struct Circle {
        Vec2 center;
        float radius;
    };
    struct Case {
        const char* what;
        MaskInteraction interaction;
        std::vector<Circle> circles;
    } cases[] = {
        {"outside a small light", MaskInteraction::VisibleOutsideMask, {{{0.37f, -0.21f}, 0.6f}}},
        {"outside a light across several tiles", MaskInteraction::VisibleOutsideMask, {{{-1.13f, 0.52f}, 3.4f}}},
        {"outside a light past the sprite's edge", MaskInteraction::VisibleOutsideMask, {{{5.9f, 3.1f}, 3}}},
        {"inside two overlapping lights", MaskInteraction::VisibleInsideMask,
         {{{-1.6f, 0.3f}, 2.7f}, {{1.45f, -0.4f}, 2.2f}}},
        {"inside a light larger than the screen", MaskInteraction::VisibleInsideMask, {{{0.2f, 0.1f}, 30}}},
    };
    addSprite("Under", solidSprite(kBlue, kWidth, kHeight)).sortingOrder = -1;
    // The offset is a whole 3 pixels right and 2 down, and the pattern reveals a shifted texel
    // that a plain colour would hide.
    SpriteRenderer& art = addSprite("Art", spriteOf(checkerboard(140, 100)), {0.3f, -0.2f, 0});
    // Both reference pictures are held by value, so the draws in the loop cannot change them. They
    // are taken before any mask exists.
    const Bitmap whole = draw();
    art.object().setActive(false);
    const Bitmap background = draw();
    art.object().setActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SceneObject*> made;
        for (const Circle& circle : c.circles) {
            SpriteMask& mask = addMask("Light", {circle.center.x, circle.center.y, 0});
            mask.addCircle({0, 0}, circle.radius);
            made.push_back(&mask.object());
        }
        art.maskInteraction = c.interaction;
        const Bitmap& masked = draw();
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Converts a pixel's centre to world units; rows run downwards, so y is flipped.
                // Pixel (80, 60) becomes (0.05, -0.05).
                const Vec2 p{(static_cast<float>(x) + 0.5f - 80) / 10, (60 - static_cast<float>(y) - 0.5f) / 10};
                bool inside = false, nearEdge = false, nearTile = false;
                for (const Circle& circle : c.circles) {
                    // Signed distance to the circle's edge, negative inside. One circle is enough
                    // to make a pixel inside, so overlapping circles act as their union.
                    const float d = (p - circle.center).magnitude() - circle.radius;
                    inside = inside || d < 0;
                    // 0.15 units is 1.5 pixels; pixels this close to an edge may fall either way
                    // and are not judged.
                    nearEdge = nearEdge || std::abs(d) < 0.15f;
                    // The distance is turned into pixels to compare with the tile size, which
                    // widens the tolerance within one and a half tiles of an edge.
                    nearTile = nearTile || std::abs(d) * 10 < QuadPainter::kMaskTile * 1.5f;
                }
                if (nearEdge) continue;
                // True when both sides agree: an inside pixel with VisibleInsideMask, or an
                // outside pixel with VisibleOutsideMask.
                const bool shown = inside == (c.interaction == MaskInteraction::VisibleInsideMask);
                const Bitmap& wanted = shown ? whole : background;
                // Near the edge the renderer's triangles may take the next
                // texel: there a pixel counts when it matches one a pixel away.
                const int reach = nearTile ? 1 : 0;
                bool matches = false;
                // With reach 0 this compares the pixel with itself alone; with 1 it tries the 3 by
                // 3 neighbourhood, clamped so border pixels stay within the bitmap.
                for (int dy = -reach; dy <= reach; ++dy)
                    for (int dx = -reach; dx <= reach; ++dx)
                        matches = matches || near(pixelAt(masked, x, y),
                                                  pixelAt(wanted, std::clamp(x + dx, 0, kWidth - 1),
                                                          std::clamp(y + dy, 0, kHeight - 1)),
                                                  1);
                wrong += !matches;
            }
        EXPECT_EQ(wrong, 0);
        // The masks stay in the scene, so they are switched off to keep them from acting on the
        // next case.
        for (SceneObject* o : made)
            o->setActive(false);
    }
}

// Masks on the left (orders 0 < o <= 2) and on the right (2 < o <= 4).
struct RangeCase {
    // The flags say whether a sprite at this order shows through the left and the right mask.
    int sortingOrder;
    bool left, right;
};

class MaskRangeTest : public MaskTest, public ::testing::WithParamInterface<RangeCase> {};

// The back order is excluded and the front order included. At order 2 the left mask applies, since
// 0 < 2 <= 2, while the right does not, since 2 < 2 fails; so adjoining ranges never share an
// order.
TEST_P(MaskRangeTest, MaskAffectsOrdersAboveBackUpToFront) {
    const RangeCase& c = GetParam();
    SpriteMask& left = addMask("Left", {-4, 0, 0});
    left.addCircle({0, 0}, 1.5f);
    left.backSortingOrder = 0;
    left.frontSortingOrder = 2;
    SpriteMask& right = addMask("Right", {4, 0, 0});
    right.addCircle({0, 0}, 1.5f);
    right.backSortingOrder = 2;
    right.frontSortingOrder = 4;
    addCover(MaskInteraction::VisibleInsideMask, c.sortingOrder);
    draw();
    EXPECT_TRUE(near(at({-4, 0}), c.left ? kWhite : kBlack)) << "order " << c.sortingOrder;
    EXPECT_TRUE(near(at({4, 0}), c.right ? kWhite : kBlack)) << "order " << c.sortingOrder;
    // Neither circle reaches the origin, so an inside-only sprite is hidden there at every order.
    EXPECT_TRUE(near(at({0, 0}), kBlack));
}

// Orders 0 to 5 cover both ends of each range and one step beyond.
INSTANTIATE_TEST_SUITE_P(Orders, MaskRangeTest,
                         ::testing::Values(RangeCase{0, false, false}, RangeCase{1, true, false},
                                           RangeCase{2, true, false}, RangeCase{3, false, true},
                                           RangeCase{4, false, true}, RangeCase{5, false, false}),
                         [](const auto& info) { return "Order" + std::to_string(info.param.sortingOrder); });

// A mask out of range counts as absent: an outside-only sprite is then drawn whole, whereas an
// inside-only one vanishes, as orders 0 and 5 show above.
TEST_F(MaskTest, OutsideMaskSpriteBeyondTheRangeIsWhole) {
    SpriteMask& mask = addMask("Mask");
    mask.addCircle({0, 0}, 2);
    mask.backSortingOrder = 0;
    mask.frontSortingOrder = 1;
    SpriteRenderer& cover = addCover(MaskInteraction::VisibleOutsideMask, 2);
    draw();
    EXPECT_TRUE(near(at({0, 0}), kWhite));
    cover.sortingOrder = 1;
    draw();
    EXPECT_TRUE(near(at({0, 0}), kBlack));
    EXPECT_TRUE(near(at({3, 0}), kWhite));
}

TEST_F(MaskTest, SpriteRectMaskAndDisabledMask) {
    SpriteMask& mask = addMask("Card", {-2, 0, 0});
    // The pivot {0, 0} puts the sprite's lower left corner on the object, so the 2 by 2 unit
    // rectangle extends up and right from (-2, 0).
    mask.addSpriteRect(*solidSprite(kWhite, 20, 20, {0, 0})); // (-2..0, 0..2)
    addCover(MaskInteraction::VisibleInsideMask);
    draw();
    EXPECT_TRUE(near(at({-1, 1}), kWhite));
    EXPECT_TRUE(near(at({1, 1}), kBlack));
    EXPECT_TRUE(near(at({-1, -1}), kBlack));
    // With its only mask disabled, an inside-only sprite has nowhere to show.
    mask.setEnabled(false);
    draw();
    EXPECT_TRUE(near(at({-1, 1}), kBlack));
}

TEST_F(MaskTest, BadShapesAreErrorsNamingTheObject) {
    SpriteMask& mask = addMask("Bad");
    // Turns the outcome into text, so a call that fails to throw shows up as "no error". Other
    // exception types are not caught here.
    const auto message = [&](auto add) -> std::string {
        try {
            add();
        } catch (const std::invalid_argument& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message([&] {
                  // The corner (1, 0.2) is a notch: the outline turns left at (2, 0) but right
                  // there.
                  mask.addPolygon({{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}});
              }),
              "SpriteMask on 'Bad': polygon 0 is not convex");
    EXPECT_EQ(message([&] {
                  // Still polygon 0, since the rejected polygon before it was not kept.
                  mask.addPolygon({{0, 0}, {1, 1}});
              }),
              "SpriteMask on 'Bad': polygon 0 has fewer than three corners");
    EXPECT_NE(message([&] { mask.addCircle({0, 0}, -1); }).find("'Bad'"), std::string::npos);
    // A star turns twice although every corner turns the same way.
    EXPECT_EQ(
        message([&] {
            // Every turn here is clockwise, so comparing turn directions alone would accept it;
            // the outline goes round twice, 720 degrees instead of 360.
            mask.addPolygon({{0, 3}, {1.8f, -2.4f}, {-2.9f, 0.9f}, {2.9f, 0.9f}, {-1.8f, -2.4f}});
        }),
        "SpriteMask on 'Bad': polygon 0 is not convex");
    // A rejected shape must leave the mask as it was.
    EXPECT_TRUE(mask.polygons().empty());
}

} // namespace
} // namespace tavi::render_test
