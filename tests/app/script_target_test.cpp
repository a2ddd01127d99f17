// What script targets name and where on the screen they point: world
// objects through the main camera (at their collider's centre when they have
// one), UI objects at their rect's centre.

#include "script_target.hpp"
#include "script_vocabulary.hpp"

#include "../platform/ui/ui_fixture.hpp"

#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"

#include <gtest/gtest.h>

namespace tavi::app {
namespace {

using Kind = ScriptTarget::Kind;

TEST(ScriptTargetReadTest, ReadsEachForm) {
    struct Case {
        const char* words;
        ScriptTarget target;
        // Words left for the command after the target.
        std::size_t left;
    } cases[] = {
        {"Door", {Kind::Object, "Door", {}, {}}, 0},
        {"\"Note Button\" 0.5", {Kind::Object, "Note Button", {}, {}}, 1},
        {"\"world\"", {Kind::Object, "world", {}, {}}, 0},
        {"Tree/Apple +0.5,-1", {Kind::Object, "Tree/Apple", {}, {0.5f, -1}}, 0},
        {"world 1 -2.5", {Kind::World, "", {1, -2.5f}, {}}, 0},
        {"world 1 2 +-1,+2 Hole", {Kind::World, "", {1, 2}, {-1, 2}}, 1},
        {"screen 10 20 +5,-5", {Kind::Screen, "", {10, 20}, {5, -5}}, 0},
    };
    const ScriptVocabulary v = ScriptVocabulary::standard();
    for (const auto& c : cases) {
        ScriptArgs args(splitScriptLine(c.words), v);
        EXPECT_EQ(ScriptTarget::read(args), c.target) << c.words;
        EXPECT_EQ(args.left(), c.left) << c.words;
    }
}

// An 800 x 600 screen, a camera of 100 pixels per world unit centred on the
// origin, a canvas at scale 2.
class ScriptTargetPointTest : public test::UiTest {
protected:
    void SetUp() override {
        enter([](Scene& s, SceneObject& canvas) {
            s.createObject("Stone").setLocalPosition({2, 1, 0});
            auto& tree = s.createObject("Tree");
            tree.setLocalPosition({-1, 0, 0});
            tree.createChild("Apple").setLocalPosition({0, 2, 0});
            // A disabled collider first: the aim is the enabled box's centre, scaled.
            auto& door = s.createObject("Door");
            door.setLocalPosition({1, -1, 0});
            door.setLocalScale({2, 2, 1});
            door.addComponent<CircleCollider2D>().setEnabled(false);
            door.addComponent<BoxCollider2D>().offset = {0, 0.5f};
            auto& latch = s.createObject("Latch");
            latch.setLocalPosition({-2, -1, 0});
            latch.addComponent<BoxCollider2D>().offset = {1, 1};
            latch.getComponent<BoxCollider2D>()->setEnabled(false);
            // A pivot at the lower left: the rect's centre is not its position.
            test::place(canvas, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0});
            test::place(canvas, "Panel", {0, 0}, {0, 0}, {50, 50}, {20, 20})
                .object()
                .createChild("Plain");
        });
        driver.runFrames(1);
    }

    Vec2 at(const std::string& words) {
        const ScriptVocabulary v = ScriptVocabulary::standard();
        ScriptArgs args(splitScriptLine(words), v);
        return ScriptTarget::read(args).screenPoint(driver.scene());
    }
};

TEST_F(ScriptTargetPointTest, PointsWhereTheTargetIsOnTheScreen) {
    struct Case {
        const char* words;
        Vec2 screen;
    } cases[] = {
        {"Stone", {600, 200}},
        {"Stone +0.5,-1", {650, 300}},
        {"Tree/Apple", {300, 100}},
        {"Door", {500, 300}},
        {"Door +0.5,-1", {550, 400}},
        // Only a disabled collider: its position.
        {"Latch", {200, 400}},
        {"/Tree/Apple", {300, 100}},
        {"Apple", {300, 100}},
        {"world 0 0", {400, 300}},
        {"world -1 1 +1,0", {400, 200}},
        {"screen 10 20", {10, 20}},
        {"screen 10 20 +5,5", {15, 25}},
        // Canvas pixels at scale 2: the 100 x 50 rect spans 200 x 100 pixels up and right of the
        // centre.
        {"Button", {500, 250}},
        // UI offsets are canvas pixels, y up.
        {"Button +10,20", {510, 230}},
        {"Canvas", {400, 300}},
        {"Panel", {100, 500}},
        // An object under a canvas without a rect of its own is at its position.
        {"Panel/Plain", {100, 500}},
    };
    for (const auto& c : cases) {
        const Vec2 p = at(c.words);
        EXPECT_NEAR(p.x, c.screen.x, 1e-3f) << c.words;
        EXPECT_NEAR(p.y, c.screen.y, 1e-3f) << c.words;
    }
}

TEST_F(ScriptTargetPointTest, SaysWhatIsMissing) {
    const std::pair<const char*, const char*> cases[] = {
        {"Nope", "no object 'Nope' in scene 1"},
        {"Tree/Pear", "no object 'Tree/Pear' in scene 1"},
        {"\"/\"", "no object '/' in scene 1"},
    };
    for (const auto& [words, says] : cases) {
        try {
            at(words);
            ADD_FAILURE() << words;
        } catch (const ScriptFailure& e) {
            EXPECT_STREQ(e.what(), says);
        }
    }
    driver.scene().find("Camera")->setActive(false);
    for (const char* words : {"Stone", "world 1 2"}) {
        try {
            at(words);
            ADD_FAILURE() << words;
        } catch (const ScriptFailure& e) {
            EXPECT_NE(std::string(e.what()).find("no live camera to aim at"), std::string::npos)
                << e.what();
        }
    }
    // Screen and UI targets need no camera.
    EXPECT_NEAR(at("Button").x, 500, 1e-3f);
}

} // namespace
} // namespace tavi::app
