// The stone's tappable: a tap opens its overlay and takes the lock, a tap on
// the overlay's background closes it, and a solved puzzle retires it.

#include "interaction/puzzle_bg.hpp"
#include "interaction/stone_interact.hpp"
#include "interaction_test_scene.hpp"

#include "platform/headless_driver.hpp"
#include "platform/input.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tavi {
namespace {

using IC = InteractionController;

// Both places lie under the 16 by 9 overlay, so once it is open these tappables are covered by it.
constexpr Vec2 kStoneAt{3, 0};
constexpr Vec2 kRockAt{-4, 0};

// What the lock was in every frame a release was seen, by a step that runs
// after the overlay's and the tappables'.
struct ReleaseProbe : Component {
    // One entry for each release, in the order they came.
    std::vector<bool> lockedOnRelease;
    void update() override {
        if (Input::getMouseButtonUp(0)) lockedOnRelease.push_back(IC::TaviInteracting);
    }
};

// Builds a small scene by hand. enter() must come first, since the pointers below are filled while
// the scene is made, and standNear() before a tap on a tappable, since a hidden highlight does not
// react.
class StoneInteractTest : public ::testing::Test {
protected:
    void enter(const std::string& completionKey = "TreeStonePuzzle") {
        driver.engine().registerScene(1, [this, completionKey](Scene& s) {
            taviCollider = &test::addLockAndTavi(s);
            overlay = &s.createObject("StonePuzzleBG");
            overlay->setLocalPosition({0, 0, -1});
            overlay->addComponent<SpriteRenderer>().sprite = test::sizedSprite(16, 9);
            overlay->addComponent<BoxCollider2D>().size = {16, 9};
            overlay->addComponent<PuzzleBG>();
            // The picture covers -2 to 2 both ways inside a background of -8 to 8 by -4.5 to 4.5.
            // A tap at (0, 0) therefore lands on the picture, and one at (7, 4) on the background
            // alone.
            s.createObject("StonePuzzle", overlay).addComponent<BoxCollider2D>().size = {4, 4};
            stone = &tappable(s, "TreeStone", kStoneAt, completionKey);
            rock = &tappable(s, "Rock", kRockAt, "");
            // Keep this the last object created: the probe has to run after the others to see the
            // lock as they leave it in that frame.
            probe = &s.createObject("Probe").addComponent<ReleaseProbe>();
        });
        driver.engine().enterScene(1);
    }

    StoneInteract& tappable(Scene& s, const std::string& name, Vec2 at, const std::string& key) {
        auto& thing = s.createObject(name);
        thing.setLocalPosition(Vec3{at});
        auto& highlight = s.createObject(name + "Interact", &thing);
        highlight.addComponent<SpriteRenderer>();
        highlight.addComponent<BoxCollider2D>().size = {2, 2};
        auto& interact = highlight.addComponent<StoneInteract>();
        // From (0, -3) the stone is about 4.2 units away and the rock 5, both within reach; from
        // (40, 0) the stone is 37 away.
        interact.displayDistance = 10;
        interact.puzzleBG = overlay;
        interact.puzzleToCompleteName = key;
        return interact;
    }

    // Tavi near both tappables, their highlights shown.
    void standNear() {
        TaviController::TavisPosition = {0, -3, 0};
        // Gives the highlights time to fade in.
        driver.runSeconds(1);
    }

    HeadlessDriver driver;
    BoxCollider2D* taviCollider = nullptr;
    SceneObject* overlay = nullptr;
    StoneInteract* stone = nullptr;
    StoneInteract* rock = nullptr;
    ReleaseProbe* probe = nullptr;
};

TEST_F(StoneInteractTest, ATapOpensTheOverlayAndABackgroundTapClosesIt) {
    enter();
    standNear();
    ASSERT_FALSE(overlay->activeSelf());

    driver.tap(kStoneAt);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(IC::TaviInteracting);
    EXPECT_FALSE(taviCollider->enabled());
    // Every tappable is off under the overlay and keeps its highlight.
    driver.runFrames(1);
    // The rock was not tapped, yet it must switch off too, or it could be opened through the
    // overlay.
    for (const StoneInteract* t : {stone, rock}) {
        EXPECT_FALSE(t->interactCollider->enabled());
        EXPECT_EQ(t->interactSprite->color.a, 0.8f);
    }

    driver.tap({0, 0});  // on the stone picture
    EXPECT_TRUE(overlay->activeSelf());

    driver.tap({7, 4});  // on the background
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(IC::TaviInteracting);
    EXPECT_TRUE(taviCollider->enabled());
    // Every step of the closing frame still saw the lock.
    EXPECT_EQ(probe->lockedOnRelease, (std::vector<bool>{true, true, true}));
}

TEST_F(StoneInteractTest, ATapOnAHiddenHighlightOpensNothing) {
    enter();
    TaviController::TavisPosition = {40, 0, 0};
    driver.runSeconds(1);
    driver.tap(kStoneAt);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(IC::TaviInteracting);
}

TEST_F(StoneInteractTest, OpeningAnOpenOverlayAgainStacksNothing) {
    enter();
    standNear();
    stone->ActivatePuzzle();
    // The second call finds the overlay open and must not count as an interaction on top of the
    // first, or the single HidePuzzle() below would leave the lock held.
    stone->ActivatePuzzle();
    EXPECT_FALSE(IC::doubleInteraction);
    overlay->getComponent<PuzzleBG>()->HidePuzzle();
    driver.runFrames(1);
    EXPECT_FALSE(IC::TaviInteracting);
}

struct RetireCase {
    const char* name;
    const char* key;
    // No value means the key is never written, which is not the same as storing 0.
    std::optional<int> stored;
    bool retired;
};

// GoogleTest finds this by its name and argument types and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const RetireCase& c, std::ostream* os) { *os << c.name; }

class StoneInteractRetireTest : public StoneInteractTest, public ::testing::WithParamInterface<RetireCase> {};

TEST_P(StoneInteractRetireTest, ASolvedPuzzleRetiresItsTappable) {
    const RetireCase& c = GetParam();
    // Stored before the scene is entered, so the tappable finds it when it starts.
    if (c.stored) driver.engine().store().setInt(c.key, *c.stored);
    enter(c.key);
    // Taken while the component still exists: once retired it is gone and `stone` may no longer be
    // used, but its object stays.
    SceneObject& highlight = stone->object();
    standNear();
    EXPECT_EQ(highlight.getComponent<StoneInteract>() == nullptr, c.retired);
    EXPECT_EQ(highlight.getComponent<BoxCollider2D>()->enabled(), !c.retired);
    EXPECT_EQ(highlight.compareTag("InteractiveObject"), !c.retired);
}

// A stored 1 retires the tappable; a missing key or a 2 does not. A key of one character counts as
// no key, even with 1 stored under it.
INSTANTIATE_TEST_SUITE_P(CompletionKeys, StoneInteractRetireTest,
                         ::testing::Values(RetireCase{"Solved", "TreeStonePuzzle", 1, true},
                                           RetireCase{"NotSolved", "TreeStonePuzzle", std::nullopt, false},
                                           RetireCase{"HoldingTwo", "TreeStonePuzzle", 2, false},
                                           RetireCase{"OneCharacterKey", "T", 1, false},
                                           RetireCase{"NoKey", "", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether a tap at this world point lands on the named object.
bool hits(Vec2 point, const std::string& name) {
    // Looks at all colliders under the point and not just the front one, so the background is also
    // found where the stone face covers it.
    for (const Collider2D* c : Physics2D::overlapPointAll(point))
        if (c->object().name() == name) return true;
    return false;
}

// The tree stone as the game ships it, with the camera and the lock of
// every explorable scene.
TEST(TreeStonePrefabTest, TheCloseUpCoversTheViewAndItsStoneFaceHoldsItOpen) {
    HeadlessDriver driver;
    test::enterShippedTreeStone(driver, {-50, 80});
    // The calls below go through the active scene, so the test has to stop here if there is none.
    ASSERT_NE(driver.engine().activeScene(), nullptr) << "the prefabs did not load";
    TaviController::TavisPosition = {-50, 80, 0};
    driver.runSeconds(1);
    SceneObject& overlay = *driver.scene().find("StonePuzzleBG");
    auto& stone = *driver.scene().find("TreeStoneInteract")->getComponent<StoneInteract>();
    ASSERT_EQ(stone.puzzleBG, &overlay);
    ASSERT_TRUE(stone.interactCollider->enabled());

    stone.ActivatePuzzle();
    driver.runFrames(1);
    ASSERT_TRUE(overlay.activeInHierarchy());
    EXPECT_EQ(overlay.child(0).name(), "StonePuzzle");
    // Drawn above the world (below 50) and below the inventory bar (90).
    for (const SceneObject* o : {&overlay, &overlay.child(0)}) {
        const int order = o->getComponent<SpriteRenderer>()->sortingOrder;
        EXPECT_GT(order, 50) << o->name();
        EXPECT_LT(order, 90) << o->name();
    }
    const Camera& camera = *Camera::main();
    // Slightly inside the edge of the view, so the corners do not depend on how a point exactly on
    // a border is treated.
    const float halfH = camera.orthographicSize - 0.1f;
    const float halfW = halfH * Camera::aspect();
    const Vec2 view = camera.object().position().xy();
    // In the corners the background must be there without the stone face, so a tap closes the
    // close-up; the middle belongs to the face, which keeps it open.
    for (Vec2 corner : {Vec2{-halfW, -halfH}, Vec2{halfW, -halfH}, Vec2{-halfW, halfH}, Vec2{halfW, halfH}}) {
        EXPECT_TRUE(hits(view + corner, "StonePuzzleBG")) << corner.x << " " << corner.y;
        EXPECT_FALSE(hits(view + corner, "StonePuzzle")) << corner.x << " " << corner.y;
    }
    EXPECT_TRUE(hits(view, "StonePuzzle"));
}

} // namespace
} // namespace tavi
