// The cave as scene 5 ships it: the fire let go near or far, the light,
// the interior's scroll (its range, on a very wide screen too) and which
// releases take the gem or close the cave.

#include "world/tavi_controller.hpp"
#include "interaction/inventory_slot.hpp"
#include "interaction/stone_interact.hpp"
#include "puzzles/cave/cave.hpp"
#include "puzzles/cave/cave_scroll.hpp"

#include "platform/assets.hpp"
#include "platform/camera.hpp"
#include "platform/headless_driver.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/store.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace tavi::test {
namespace {

constexpr int kFireLarge = 4;

class CaveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Assets::setSprites(std::make_unique<SpriteLibrary>(2.0f)); }
    static void TearDownTestSuite() { Assets::setSprites(nullptr); }

    // Enters the Fox island with the fire in the bar (or the cave lit) and
    // opens the cave, on a screen of that size.
    void open(bool lit = false, int width = 1280, int height = 720) {
        EngineConfig config;
        config.screenWidth = width;
        config.screenHeight = height;
        d.reset();
        d = std::make_unique<HeadlessDriver>(config);
        SceneFiles::registerAll(d->engine());
        if (lit)
            d->engine().store().setInt("FireUsedInCave", 1);
        else
            d->engine().store().setInt("InventoryItem0", kFireLarge);
        d->engine().enterScene(5);
        d->runFrames(2);
        find("CaveInteract").getComponent<StoneInteract>()->ActivatePuzzle();
        d->runFrames(2);
        cave = find("CaveBG").getComponent<Cave>();
        scroll = find("CaveInside").getComponent<CaveScroll>();
        ASSERT_TRUE(cave->object().activeSelf());
    }
    SceneObject& find(const std::string& name) {
        SceneObject* o = d->scene().find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    Vec2 centre() { return cave->object().position().xy(); }
    Vec2 gemAt() { return find("FireGem").getComponent<Collider2D>()->bounds().center.xy(); }
    // Drags the fire from its slot and lets it go at a world point.
    void letFireGo(Vec2 to) {
        d->press(find("Slot0").position().xy());
        d->runFrames(1);
        for (int i = 0; i < 4; ++i) {
            d->moveTo(to);
            d->runFrames(1);
        }
        d->release();
        d->runFrames(1);
    }
    // Presses at a world point, moves by that many screen pixels sideways, lets go.
    void dragPixels(Vec2 from, float pixels) {
        const Vec2 screen = d->toScreen(from);
        d->pressScreen(screen);
        d->runFrames(1);
        d->moveToScreen(screen + Vec2{pixels / 2, 0});
        d->runFrames(1);
        d->moveToScreen(screen + Vec2{pixels, 0});
        d->runFrames(1);
        d->release();
        d->runFrames(1);
    }
    KeyValueStore& store() { return d->engine().store(); }

    std::unique_ptr<HeadlessDriver> d;
    Cave* cave = nullptr;
    CaveScroll* scroll = nullptr;
};

TEST_F(CaveTest, TheFireLetGoBeyondReachDoesNothingAndWithinReachLightsTheCaveFromThere) {
    open();
    letFireGo(centre() + Vec2{-31, 0});
    d->runSeconds(1);
    EXPECT_TRUE(cave->object().activeSelf());  // an item's release never closes it
    EXPECT_FALSE(cave->puzzleCompleted);
    EXPECT_FALSE(store().hasKey("FireUsedInCave"));
    EXPECT_EQ(find("Slot0").getComponent<InventorySlot>()->GetSlotSpriteName().value_or(""), "FireLarge");

    const Vec2 drop = centre() + Vec2{-10, 3};
    letFireGo(drop);
    EXPECT_TRUE(cave->puzzleCompleted);
    EXPECT_EQ(store().getInt("FireUsedInCave"), 1);
    EXPECT_EQ(find("Slot0").getComponent<InventorySlot>()->GetSlotSpriteName(), std::nullopt);
    SceneObject& light = find("CaveLight");
    EXPECT_NEAR(light.position().x, drop.x, 0.05f);
    EXPECT_NEAR(light.position().y, drop.y, 0.05f);
    EXPECT_TRUE(find("FireGem").getComponent<Collider2D>()->enabled());
    EXPECT_TRUE(find("CaveInside").getComponent<Collider2D>()->enabled());
    d->runSeconds(2.1);
    EXPECT_FLOAT_EQ(light.localScale().x, Cave::kLitScale);
}

TEST_F(CaveTest, ADarkTapClosesTheCaveAndALitOneComesBackLitAtFullScale) {
    open();
    d->tap(centre() + Vec2{5, 5});
    d->runFrames(1);
    EXPECT_FALSE(cave->object().activeSelf());

    open(true);
    EXPECT_TRUE(cave->puzzleCompleted);
    EXPECT_FLOAT_EQ(find("CaveLight").localScale().x, Cave::kLitScale);
    EXPECT_TRUE(find("FireGem").getComponent<Collider2D>()->enabled());
}

TEST_F(CaveTest, ADragOfNinePixelsStillTakesTheGemAndOneOfElevenDoesNot) {
    struct Case {
        float pixels;
        bool taken;
    };
    for (const Case& c : {Case{9, true}, Case{11, false}, Case{-9, true}, Case{-11, false}}) {
        open(true);
        // Bring the gem into view first.
        dragPixels(centre(), -400);
        ASSERT_FALSE(store().hasKey("FireGemFound"));
        dragPixels(gemAt(), c.pixels);
        EXPECT_EQ(store().hasKey("FireGemFound"), c.taken) << c.pixels;
        EXPECT_TRUE(cave->object().activeSelf()) << c.pixels;
        EXPECT_FALSE(CaveScroll::draggingCave) << c.pixels;
    }
}

TEST_F(CaveTest, TheInteriorStopsAtItsRangeWhichAVeryWideScreenTakesFromTheWidth) {
    struct Case {
        int width, height;
        bool scrolls;
    };
    // Up to 3 : 1 the picture's height fills the view and it scrolls by
    // (0.75 x its width - the view's width) / 2; from 3 : 1 on three
    // quarters of its width fill the view and nothing is left to scroll.
    const Case cases[] = {{1280, 720, true}, {2400, 1080, true}, {2400, 720, false}, {3000, 600, false}};
    for (const Case& c : cases) {
        open(true, c.width, c.height);
        const float h = 2 * Camera::main()->orthographicSize;
        const float w = h * Camera::aspect();
        const Vec3 size = find("CaveInside").getComponent<SpriteRenderer>()->bounds().size();
        if (c.scrolls) {
            EXPECT_NEAR(size.y, h, 0.05f) << c.width << "x" << c.height;
            EXPECT_NEAR(scroll->maxScrollDist, (0.75f * size.x - w) / 2, 1e-3f) << c.width << "x" << c.height;
            EXPECT_GT(scroll->maxScrollDist, 5) << c.width << "x" << c.height;
        } else {
            EXPECT_NEAR(size.x * 0.75f, w, 0.05f) << c.width << "x" << c.height;
            EXPECT_NEAR(scroll->maxScrollDist, 0, 1e-3f) << c.width << "x" << c.height;
        }
        const float rest = find("CaveInside").position().x;
        dragPixels(centre(), -3000);
        EXPECT_NEAR(find("CaveInside").position().x, rest - scroll->maxScrollDist, 1e-3f);
        dragPixels(centre(), 6000);
        EXPECT_NEAR(find("CaveInside").position().x, rest + scroll->maxScrollDist, 1e-3f);
        EXPECT_TRUE(cave->object().activeSelf());
    }
}

} // namespace
} // namespace tavi::test
