// The lake ball puzzle as the game ships it (content/prefabs/home/lake.json
// over the Home island's ground): pushes read from real drags of the ball,
// the dead zone, the diagonal rule, one push a drag, the success, taps
// beside the ball, the opening tap and the class-wide solution.

#include "interaction_test_scene.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/lake_ball/ball_controller.hpp"
#include "puzzles/lake_ball/ball_puzzle_controller.hpp"
#include "world/invisible_tiles.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tilemap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavi {
namespace {

class LakeBall : public ::testing::Test {
protected:
    void SetUp() override {
        driver.engine().registerScene(1, [](Scene& s) {
            SceneFiles::loadText(R"({"objects": [{"prefab": "interaction"},
                {"name": "Tavi", "position": [-45.5, 25.2], "components": [{"type": "BoxCollider2D"}]},
                {"prefab": "camera"}, {"prefab": "home/island"}, {"prefab": "home/lake"}]})",
                                 "lake_ball_test.json", s);
        });
    }

    void enter() {
        driver.engine().enterScene(1);
        Scene& s = driver.scene();
        overlay = s.find("BallPuzzleBG");
        ball = s.find("Ball")->getComponent<BallController>();
        stream = s.find("WaterStream");
        driver.runFrames(1);
    }

    void open() {
        InteractionController::SetTaviInteractingTrue(false, false);
        overlay->setActive(true);
        driver.runFrames(2);
    }

    Vec2 centre() const { return overlay->position().xy(); }
    Vec2 ballAt() const { return ball->object().position().xy(); }
    // Presses on the ball, moves through the points (offsets from the
    // close-up's centre) one a frame, lets go.
    void drag(std::vector<Vec2> path) {
        driver.press(ballAt());
        driver.runFrames(1);
        for (Vec2 p : path) {
            driver.moveTo(centre() + p);
            driver.runFrames(1);
        }
        driver.release();
        driver.runFrames(1);
    }
    void push(char side) {
        const Vec2 start = ballAt() - centre();
        const Vec2 out = side == 'L' ? Vec2{-9, start.y} : side == 'R' ? Vec2{9, start.y}
                       : side == 'U' ? Vec2{0, 9} : Vec2{0, -9};
        std::vector<Vec2> path;
        for (int i = 1; i <= 6; ++i) path.push_back(start + (out - start) * (static_cast<float>(i) / 6));
        drag(path);
    }
    float dotAlpha(const char* name) { return driver.scene().find(name)->getComponent<SpriteRenderer>()->color.a; }

    HeadlessDriver driver;
    SceneObject* overlay = nullptr;
    SceneObject* stream = nullptr;
    BallController* ball = nullptr;
};

TEST_F(LakeBall, OnlyTheLastEightPushesCount) {
    struct Case {
        std::string pushes;
        std::string window;
        bool solved;
    };
    for (const Case& c : {Case{"LDUURRR", "LDUURRR", false}, Case{"RLDUURRRU", "LDUURRRU", true}}) {
        enter();
        open();
        for (char side : c.pushes) push(side);
        EXPECT_EQ(ball->currentPushes, c.window) << c.pushes;
        EXPECT_EQ(bool(BallController::puzzleSolved), c.solved) << c.pushes;
        EXPECT_EQ(ball->object().localPosition().xy(), (Vec2{})) << "every release brings it back";
    }
}

TEST_F(LakeBall, ADragRecordsAtMostOnePushAndOnlyOnceItsDirectionIsChosen) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // offsets from the close-up's centre
        std::string pushes;
    };
    const float y = -1;  // the ball rests 1 unit below the centre
    const Case cases[] = {
        {"straight out, no direction chosen", {{9, y}}, ""},
        {"within the dead zone, then out", {{0.25f, y}, {9, y}}, ""},
        {"right, then out to the right", {{1, y}, {4, y}, {9, y}}, "R"},
        {"right, then out diagonally, up wins", {{1, y}, {7, 8}}, ""},
        {"right, then out on a tie, vertical wins", {{1, y}, {7, 7}}, ""},
        {"up, then out on a tie", {{0, 0}, {7, 7}}, "U"},
        {"down, then out, back in, out again", {{0, -2}, {0, -8}, {0, -3}, {0, -8}}, "D"},
        {"left, then out", {{-1, y}, {-7, y}}, "L"},
    };
    for (const Case& c : cases) {
        enter();
        open();
        drag(c.path);
        EXPECT_EQ(ball->currentPushes, c.pushes) << c.what;
    }
}

TEST_F(LakeBall, APushLightsItsDotAndTheReleaseDimsIt) {
    enter();
    open();
    driver.press(ballAt());
    driver.runFrames(1);
    for (Vec2 p : {Vec2{-1, -1}, Vec2{-4, -1}, Vec2{-8, -1}}) {
        driver.moveTo(centre() + p);
        driver.runFrames(1);
    }
    EXPECT_NEAR(ball->object().localPosition().x, -BallController::kSnap, 1e-4);
    EXPECT_TRUE(driver.scene().find("DotLeft")->getComponent<AudioSource>()->isPlaying());
    driver.runSeconds(0.6);
    EXPECT_EQ(dotAlpha("DotLeft"), 1);
    EXPECT_EQ(dotAlpha("DotRight"), 0);
    driver.release();
    driver.runSeconds(0.6);
    EXPECT_EQ(dotAlpha("DotLeft"), 0);
}

TEST_F(LakeBall, TheSolutionLightsEveryDotAndDriesTheStreamBeforeThePanelTurns) {
    enter();
    open();
    for (char side : std::string("LDUURRRU")) push(side);
    EXPECT_TRUE(BallController::puzzleSolved);
    EXPECT_TRUE(ball->object().getComponent<AudioSource>()->isPlaying()) << "the success sound";
    driver.runFrames(1);
    EXPECT_EQ(driver.scene().find("WaterStream"), nullptr) << "gone at once";
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(GameProgressRecord::PuzzleCompleted(ProgressKeys::kBallPuzzle));
    driver.runSeconds(1);
    for (const char* dot : {"DotLeft", "DotRight", "DotUp", "DotDown"}) EXPECT_EQ(dotAlpha(dot), 1) << dot;

    driver.runSeconds(4.5);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(GameProgressRecord::PuzzleCompleted(ProgressKeys::kBallPuzzle));
    const auto* map = driver.scene().find("HomeIsland")->getComponent<Tilemap>();
    EXPECT_NE(map->getSprite(InvisibleTiles::kCrossing), nullptr) << "the crossing is back";
    driver.runFrames(1);
    EXPECT_FALSE(InteractionController::TaviInteracting);
}

TEST_F(LakeBall, TapsBesideTheBallKeepTheCloseUpAndTheBackgroundClosesIt) {
    enter();
    open();
    push('L');
    driver.tap(ballAt() + Vec2{3, 3});  // the panel
    driver.runFrames(1);
    EXPECT_TRUE(overlay->activeSelf());
    driver.tap(ballAt());  // the ball itself, no push
    driver.runFrames(1);
    EXPECT_TRUE(overlay->activeSelf());
    driver.tap(centre() + Vec2{25, 12});
    driver.runFrames(1);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(ball->currentPushes, "L") << "the pushes so far stay";
}

TEST_F(LakeBall, TheOpeningTapIsNotATapInside) {
    enter();
    SceneObject* highlight = driver.scene().find("BallPuzzleInteract");
    TaviController::TavisPosition = Vec3{-45.5, 25.2, 0};
    driver.runSeconds(0.6);
    driver.tap(highlight->getComponent<Collider2D>()->bounds().center.xy());
    driver.runFrames(3);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(InteractionController::TaviInteracting);
}

TEST_F(LakeBall, ANewGameFindsThePuzzleUnsolved) {
    enter();
    BallController::puzzleSolved = true;
    enter();
    EXPECT_FALSE(BallController::puzzleSolved) << "the store says unsolved";
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kBallPuzzle);
    enter();
    EXPECT_TRUE(BallController::puzzleSolved);
    EXPECT_FALSE(driver.scene().find("BallPuzzleInteract")->activeSelf());
    EXPECT_EQ(driver.scene().find("WaterStream"), nullptr);
}

} // namespace
} // namespace tavi
