// The air box as scene 2 ships it: how a dragged ball runs along the
// figure, where it settles, which releases close the close-up, the box
// opening and what is kept across visits.

#include "world_scenes.hpp"

#include "interaction/stone_interact.hpp"
#include "progress/game_progress_record.hpp"
#include "puzzles/air/air_ball_controller.hpp"
#include "puzzles/air/air_puzzle_controller.hpp"

#include "platform/physics/box_collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <map>
#include <string>
#include <vector>

namespace tavi::test {
namespace {

// The tests play on the real scene 2. open() enters it, brings up the close-up and sets bg, which
// the node and ball helpers search under, so it must run before them. Balls are named by their
// home node, not by where they lie: ball("RightTop") may well be on Top.
class AirPuzzleTest : public WorldScenes {
protected:
    // Calling this again enters the scene anew, which is how a test plays a return visit.
    // References to objects from before the call must not be used after it.
    void open() {
        enter(2);
        d.runFrames(1);
        // Activating directly skips the tap on the box; the tap has a test of its own below.
        find("AirBoxInteract").getComponent<StoneInteract>()->ActivatePuzzle();
        d.runFrames(2);
        bg = find("AirPuzzleBG").getComponent<AirPuzzleController>();
        ASSERT_TRUE(bg->object().activeSelf());
    }
    SceneObject& node(const std::string& name) { return *bg->object().find("AirPuzzleFront/" + name); }
    Vec2 at(const std::string& name) { return node(name).position().xy(); }
    SceneObject& ballObject(const std::string& home) { return *bg->object().find("AirPuzzleFront/Ball" + home); }
    AirBallController& ball(const std::string& home) { return *ballObject(home).getComponent<AirBallController>(); }
    Vec2 ballAt(const std::string& home) { return ballObject(home).position().xy(); }
    KeyValueStore& store() { return d.engine().store(); }
    // Puts every ball on a node (ball's home -> node) and lets them settle.
    void arrange(const std::map<std::string, std::string>& places) {
        // The old nodes are forgotten for all listed balls before the first one settles, so none
        // still refers to the previous arrangement. Each map lists all six balls, which leaves
        // exactly one of the seven nodes free.
        for (const auto& [home, place] : places) ball(home).closestIndicator = nullptr;
        for (const char* n : {"Middle", "Top", "LeftTop", "LeftBottom", "RightTop", "RightBottom", "Bottom"})
            node(n).setTag("Untagged");
        for (const auto& [home, place] : places) {
            const Vec2 p = at(place);
            // Only x and y come from the node; the ball keeps its own depth.
            ball(home).object().setPosition({p.x, p.y, ball(home).object().position().z});
            ball(home).Settle();
        }
    }
    // Drags a ball through the points and lets go at the last.
    void drag(const std::string& home, const std::vector<Vec2>& path) {
        d.press(ballAt(home));
        d.runFrames(1);
        // One frame runs after each point, so the controller gets every point as a separate drag
        // step.
        for (Vec2 p : path) {
            d.moveTo(p);
            d.runFrames(1);
        }
        d.release();
        d.runFrames(1);
    }
    // The fraction is not clamped: above 1 the point lies past b, so 1.2 pulls a fifth of the way
    // beyond the node.
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

    AirPuzzleController* bg = nullptr;
};

// The start the box ships with, and one with the top's neighbours all taken.
const std::map<std::string, std::string> kStart{{"LeftBottom", "Middle"}, {"RightTop", "Top"},
                                                {"Bottom", "LeftTop"},     {"Top", "LeftBottom"},
                                                {"RightBottom", "RightTop"}, {"LeftTop", "RightBottom"}};

TEST_F(AirPuzzleTest, ABallRunsOnlyIntoAFreeNeighbourAndSettlesOnTheNearerNode) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> places;
        // The ball's home name, while settlesOn below is a node.
        const char* moved;
        // The drag's points as (from, to, fraction) of node positions.
        std::vector<std::tuple<const char*, const char*, float>> path;
        const char* settlesOn;
    };
    // Bottom is the free node, and the RightBottom ball waits in the Middle above it.
    const std::map<std::string, std::string> bottomFree{{"Top", "Top"},          {"RightTop", "RightTop"},
                                                        {"RightBottom", "Middle"}, {"Bottom", "LeftTop"},
                                                        {"LeftBottom", "LeftBottom"}, {"LeftTop", "RightBottom"}};
    const std::map<std::string, std::string> rightTopFree{{"Top", "Top"},         {"RightTop", "Middle"},
                                                          {"RightBottom", "RightBottom"}, {"Bottom", "Bottom"},
                                                          {"LeftBottom", "LeftBottom"}, {"LeftTop", "LeftTop"}};
    // In the taken corner case the pointer goes on to the free Bottom, but RightBottom on the way
    // holds the LeftTop ball, so the dragged ball ends where it began. The last two cases differ
    // in where they let go: 0.4 of the way falls back to Top, 0.6 goes on to RightTop.
    const Case cases[] = {
        {"along a side into the free corner", rightTopFree, "Top", {{"Top", "RightTop", 0.5f}, {"Top", "RightTop", 1.2f}}, "RightTop"},
        {"all neighbours taken: stays", kStart, "RightTop", {{"Top", "RightTop", 0.6f}, {"Top", "Middle", 1.2f}}, "Top"},
        {"never through a taken corner", bottomFree, "RightTop", {{"RightTop", "RightBottom", 0.6f}, {"RightTop", "Bottom", 1.0f}, {"RightBottom", "Bottom", 1.3f}}, "RightTop"},
        {"no way back into the node it left", rightTopFree, "Top", {{"Top", "RightTop", 1.2f}, {"RightTop", "Top", 1.1f}}, "RightTop"},
        {"down the middle into the free bottom", bottomFree, "RightBottom", {{"Middle", "Bottom", 0.5f}, {"Middle", "Bottom", 1.2f}}, "Bottom"},
        {"let go nearer the start: back", rightTopFree, "Top", {{"Top", "RightTop", 0.2f}, {"Top", "RightTop", 0.4f}}, "Top"},
        {"let go nearer the corner: there", rightTopFree, "Top", {{"Top", "RightTop", 0.3f}, {"Top", "RightTop", 0.6f}}, "RightTop"},
    };
    for (const Case& c : cases) {
        open();
        arrange(c.places);
        std::vector<Vec2> path;
        // Node positions can be read only once the scene is open, which is why the cases hold
        // fractions instead of points.
        for (const auto& [from, to, t] : c.path) path.push_back(lerp(at(from), at(to), t));
        drag(c.moved, path);
        // The territory, the closest node, the position and the node's tag have to agree after a
        // release.
        EXPECT_EQ(ball(c.moved).territory, c.settlesOn) << c.what;
        EXPECT_EQ(ball(c.moved).closestIndicator->name(), c.settlesOn) << c.what;
        EXPECT_NEAR((ballAt(c.moved) - at(c.settlesOn)).magnitude(), 0, 1e-3f) << c.what;
        EXPECT_EQ(node(c.settlesOn).tag(), "Occupied") << c.what;
    }
}

TEST_F(AirPuzzleTest, FromTopASlightSideDragRunsDownTheSideAndAStraightOneDownTheMiddle) {
    open();
    const std::map<std::string, std::string> places{{"Top", "Top"},         {"RightTop", "Bottom"},
                                                    {"RightBottom", "RightBottom"}, {"Bottom", "LeftTop"},
                                                    {"LeftBottom", "LeftBottom"}, {"LeftTop", "Middle"}};
    const Vec2 top = at("Top");
    struct Case {
        Vec2 pointer;
        bool middleFree;
        Vec2 expected;
    };
    // The slope is the drop per unit of sideways travel. With the pointer 2 right and 3 below Top,
    // the ball goes 2 right and 2 * k down; the pointer's own y is not used.
    const float k = AirBallController::kSideSlope;
    const Case cases[] = {
        {top + Vec2{2, -3}, false, top + Vec2{2, -2 * k}},      // right side, following the finger's x
        {top + Vec2{0.04f, -3}, true, top + Vec2{0, -3}},       // within 0.05: down the middle line
        {top + Vec2{0.04f, -3}, false, top},                    // middle taken: no move
    };
    for (const Case& c : cases) {
        arrange(places);
        // RightTop is the one free node in this arrangement, so moving the LeftTop ball there from
        // the Middle frees the middle line.
        if (c.middleFree) {
            ball("LeftTop").object().setPosition({at("RightTop").x, at("RightTop").y, ball("LeftTop").object().position().z});
            ball("LeftTop").Settle();
        }
        // DragStep is called without a press or a release, so the starting node is set by hand and
        // the checks see the ball in mid-drag, before it settles.
        ball("Top").territory = "Top";
        ball("Top").DragStep({c.pointer.x, c.pointer.y, 0});
        EXPECT_NEAR(ballAt("Top").x, c.expected.x, 1e-3f);
        EXPECT_NEAR(ballAt("Top").y, c.expected.y, 1e-3f);
        EXPECT_EQ(ball("Top").territory, "Top");
    }
}

TEST_F(AirPuzzleTest, APressOnABallNeverClosesOnItsReleaseButATapBesideTheFigureDoes) {
    open();
    // The pointer is let go 25 units to the right of Top, far from the ball, yet the press began
    // on a ball and so the close-up stays.
    drag("RightTop", {at("Top") + Vec2{20, 0}, at("Top") + Vec2{25, -10}});
    EXPECT_TRUE(bg->object().activeSelf());
    EXPECT_FALSE(bg->stoneBeingMoved);
    d.tap(bg->object().position().xy() + Vec2{-25, 0});
    d.runFrames(1);
    EXPECT_FALSE(bg->object().activeSelf());
}

TEST_F(AirPuzzleTest, TheReleaseThatOpensTheBoxDoesNotCloseIt) {
    // This test does not call open(), since the release of a real tap is what it checks. bg
    // therefore stays null and objects are looked up by name.
    enter(2);
    TaviController::Tavi->setPosition({-8, -4, 0});
    d.runSeconds(1);
    SceneObject& interact = find("AirBoxInteract");
    d.tap(interact.getComponent<Collider2D>()->bounds().center.xy());
    d.runFrames(2);
    EXPECT_TRUE(find("AirPuzzleBG").activeSelf());
}

TEST_F(AirPuzzleTest, SolvedTheBoxTakesNoTapWhileTheFrontRisesThenGivesTheGem) {
    open();
    // One move short of solved: every ball is home except Bottom, which lies in the Middle with
    // its own node free.
    arrange({{"Top", "Top"}, {"RightTop", "RightTop"}, {"RightBottom", "RightBottom"}, {"Bottom", "Middle"},
             {"LeftBottom", "LeftBottom"}, {"LeftTop", "LeftTop"}});
    drag("Bottom", {lerp(at("Middle"), at("Bottom"), 0.5f), at("Bottom") + Vec2{0, -1.5f}});
    EXPECT_TRUE(bg->puzzleCompleted);
    // The solved state is stored right at the release, before the front has risen.
    EXPECT_EQ(store().getInt("AirBoxPuzzleCompleted"), 1);
    auto* box = bg->object().getComponent<BoxCollider2D>();
    auto* gem = find("AirGem").getComponent<Collider2D>();
    // Read before further frames run, since the rise is measured from this height.
    const float frontY = find("AirPuzzleFront").position().y;
    EXPECT_FALSE(box->enabled());
    d.runFrames(1);
    // The controllers are gone one frame after solving, so the ball() helper would dereference
    // null here; ballObject() still works.
    EXPECT_EQ(ballObject("Bottom").getComponent<AirBallController>(), nullptr);
    // After 2.5 seconds the gem can already be hit while the box cannot. The further 2 seconds
    // below take the run past the end of the rise.
    d.runSeconds(2.5);
    EXPECT_TRUE(gem->enabled());
    EXPECT_FALSE(box->enabled());
    // A tap during the rise, even on the close control, does nothing.
    d.tap(bg->object().position().xy() + Vec2{-25, 0});
    d.runFrames(1);
    EXPECT_TRUE(bg->object().activeSelf());
    d.runSeconds(2);
    EXPECT_TRUE(box->enabled());
    EXPECT_NEAR(find("AirPuzzleFront").position().y - frontY, AirPuzzleController::kFrontRise, 1e-3f);
    d.tap(gem->bounds().center.xy());
    d.runFrames(1);
    EXPECT_EQ(store().getInt("airGemFound"), 1);
    EXPECT_FALSE(bg->object().activeSelf());
}

TEST_F(AirPuzzleTest, BallsComeBackWhereTheyWereAndASolvedBoxComesBackOpen) {
    open();
    arrange(kStart);
    // The LeftTop ball starts on RightBottom in this arrangement. It is pulled halfway along the
    // side, then past Bottom, and settles there.
    drag("LeftTop", {lerp(at("RightBottom"), at("Bottom"), 0.5f), at("Bottom") + Vec2{-1.3f, -0.75f}});
    ASSERT_EQ(ball("LeftTop").territory, "Bottom");
    // The store holds local coordinates, not world ones. The copy is needed because the scene is
    // entered again before the last comparison.
    const Vec3 saved = ball("LeftTop").object().localPosition();
    EXPECT_FLOAT_EQ(store().getFloat("AirPuzzleBallPosX5"), saved.x);
    EXPECT_FLOAT_EQ(store().getFloat("AirPuzzleBallPosY5"), saved.y);

    open();
    EXPECT_EQ(ball("LeftTop").territory, "Bottom");
    EXPECT_EQ(node("Bottom").tag(), "Occupied");
    // In the starting arrangement this ball sits on RightBottom, so a free node here shows that
    // the saved place was used.
    EXPECT_EQ(node("RightBottom").tag(), "Untagged");

    // The key alone marks the box as solved; the balls are not in their home places.
    store().setInt("AirBoxPuzzleCompleted", 1);
    const float frontY = find("AirPuzzleFront").position().y;
    open();
    EXPECT_TRUE(bg->puzzleCompleted);
    // open() runs only a few frames, far fewer than the rise takes after solving, so on a return
    // visit the front must be put at its raised height at once.
    EXPECT_NEAR(find("AirPuzzleFront").position().y - frontY, AirPuzzleController::kFrontRise, 1e-3f);
    EXPECT_TRUE(find("AirGem").getComponent<Collider2D>()->enabled());
    EXPECT_FLOAT_EQ(find("WhiteHexagon").getComponent<SpriteRenderer>()->color.a, 1);
    EXPECT_EQ(ballObject("LeftTop").getComponent<AirBallController>(), nullptr);
    // Even in a solved box the ball is placed from its saved position.
    EXPECT_NEAR(ballObject("LeftTop").localPosition().x, saved.x, 1e-4f);
}

} // namespace
} // namespace tavi::test
