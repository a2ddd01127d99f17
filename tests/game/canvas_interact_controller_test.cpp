// The safe on the shipped text canvas: the handle follows the pointer along
// its travel and uncovers the item past a fifth of it, a tap at its start
// nudges it, and the uncovered item goes into the inventory when tapped.

#include "text_canvas_scene.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

namespace tavi::test {
namespace {

class Safe : public TextCanvasScene {
protected:
    static constexpr int kRecording = 3;

    void open(const std::string& itemTaken = "Nothing") {
        enter(TalkSetup().first().shutAfter(ProgressKeys::kRecordFound).taking(itemTaken));
        talk({"Take this record."});
        ASSERT_TRUE(safe->activeInHierarchy());
        origin = controls->imageOriginalPos.x;
        travel = controls->maxDragDist;
    }
    // Presses the handle where it rests, moves to each canvas x in turn, lets go.
    void dragTo(std::vector<float> xs) {
        driver.pressScreen(screenAt(*handle));
        driver.runFrames(1);
        for (float x : xs) {
            driver.moveToScreen(handleRowAt(x));
            driver.runFrames(1);
        }
        driver.release();
        driver.runFrames(1);
    }

    float origin = 0;
    float travel = 0;
};

TEST_F(Safe, TheTravelIsTheOpeningsWidthOnTheScreen) {
    open();
    // 300 units of a 1920 x 1080 layout on a 1280 x 720 screen.
    EXPECT_NEAR(travel, 200, 1e-3);
    EXPECT_NEAR(origin, screenAt(*handle).x, 1e-3);
    EXPECT_FALSE(itemShown()) << "the item is covered at first";
}

TEST_F(Safe, TheHandleFollowsThePointerAndUncoversTheItemPastAFifth) {
    struct Case {
        const char* what;
        std::vector<float> moves;  // shares of the travel, right of the start
        float handleAt;            // share of the travel where the handle ends
        bool shown;
    };
    const std::vector<Case> cases{
        {"just short of a fifth", {0.2f - 0.0025f}, 0.2f - 0.0025f, false},
        {"just past a fifth", {0.2f + 0.0025f}, 0.2f + 0.0025f, true},
        {"halfway", {0.5f}, 0.5f, true},
        {"beyond the end, from open", {0.5f, 1.4f}, 1, true},
        {"beyond the end in one move", {1.4f}, 1, true},
        {"back left of the start", {0.5f, -0.1f}, 0, false},
        {"back to a tenth", {0.5f, 0.1f}, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        std::vector<float> xs;
        for (float share : c.moves) xs.push_back(origin + share * travel);
        dragTo(xs);
        EXPECT_NEAR(handleX(), origin + c.handleAt * travel, 1e-2);
        EXPECT_EQ(itemShown(), c.shown);
        EXPECT_NEAR(handle->position().y, safe->position().y, 1e-3) << "it slides sideways only";
    }
}

TEST_F(Safe, ATapNearTheStartNudgesTheHandleATenthAlong) {
    struct Case {
        float tapRightOfStart;  // canvas pixels
        bool nudges;
    };
    for (const Case c : {Case{-60, true}, Case{0, true}, Case{10, true}, Case{30, false}}) {
        SCOPED_TRACE("a tap " + std::to_string(c.tapRightOfStart) + " px right of the start");
        open();
        tapScreen(handleRowAt(origin + c.tapRightOfStart));
        EXPECT_TRUE(canvas->activeInHierarchy()) << "a tap on the handle is no tap on the veil";
        driver.runSeconds(0.1);
        if (c.nudges) {
            EXPECT_GT(handleX(), origin) << "under way";
        }
        driver.runSeconds(0.3);
        EXPECT_NEAR(handleX(), origin + (c.nudges ? travel / 10 : 0), 1e-2);
        EXPECT_FALSE(itemShown());
        driver.runSeconds(1);
        EXPECT_NEAR(handleX(), origin + (c.nudges ? travel / 10 : 0), 1e-2) << "it stays";
    }
}

TEST_F(Safe, ADragRightAfterATapIsNotUndoneByTheNudge) {
    open();
    tapScreen(handleRowAt(origin));
    dragTo({origin + travel / 2, origin + travel});
    driver.runSeconds(0.5);
    EXPECT_NEAR(handleX(), origin + travel, 1e-2);
    EXPECT_TRUE(itemShown());
}

TEST_F(Safe, TheUncoveredItemGoesIntoTheInventoryWhenTapped) {
    for (const char* taken : {"RecordCollected", "Nothing"}) {
        SCOPED_TRACE(taken);
        // A fresh start: nothing held, nothing recorded.
        driver.engine().store().deleteAll();
        open(taken);
        // Still covered: the tap lands on the door.
        tapAt(*item);
        EXPECT_FALSE(inventory->ItemIsInInventory(kRecording));
        driver.runSeconds(0.5);
        dragTo({origin + travel / 2, origin + travel});
        ASSERT_TRUE(itemShown());
        // The left part of the item, clear of the door.
        tapScreen(screenAt(*item) + Vec2{-60, 0});
        EXPECT_TRUE(inventory->ItemIsInInventory(kRecording));
        driver.runFrames(1);
        EXPECT_EQ(driver.scene().find("SafeItem"), nullptr) << "taken for good";
        EXPECT_TRUE(canvas->activeInHierarchy()) << "the talk goes on";
        EXPECT_EQ(GameProgressRecord::PuzzleCompleted(ProgressKeys::kRecordFound),
                  std::string(taken) == "RecordCollected");
        tapVeil();
        EXPECT_FALSE(canvas->activeInHierarchy());
    }
}

TEST_F(Safe, AFullInventoryLeavesTheItemInTheSafe) {
    open();
    for (int code = 4; code < 4 + Inventory::kSlotCount; ++code) inventory->PlaceItemToInventory(code, false);
    dragTo({origin + travel});
    tapScreen(screenAt(*item) + Vec2{-60, 0});
    EXPECT_FALSE(inventory->ItemIsInInventory(kRecording));
    EXPECT_TRUE(itemShown());
}

} // namespace
} // namespace tavi::test
