// The night sky of the observatory as the game ships it
// (content/prefabs/observatory/space_puzzle.json): stars popped in
// ascending numbers, the stars that come out by the count of pops, the
// reset after a wrong order, the falling pitch, background against star,
// the split that uncovers the gem, and the sky on later visits.

#include "effects/pulse.hpp"
#include "interaction/interaction_controller.hpp"
#include "interaction/inventory.hpp"
#include "interaction/stone_interact.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/space/space_puzzle_bg.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/headless_driver.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavi {
namespace {

// Star numbers in the order the sky shows them (the container's children).
const std::vector<int> kAscending{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// Drives the sky through taps on the shipped prefabs. A test calls enter() first, which builds the
// scene afresh and refills `overlay` and `sky`, then open(). Pointers from an earlier enter() must
// not be used after a later one.
class SpacePuzzle : public ::testing::Test {
protected:
    void SetUp() override {
        driver.engine().registerScene(6, [](Scene& s) {
            SceneFiles::loadText(R"({"objects": [{"prefab": "interaction"},
                {"name": "Tavi", "position": [-12, 236], "components": [{"type": "BoxCollider2D"}]},
                {"prefab": "camera"}, {"prefab": "observatory/space_puzzle"}]})",
                                 "space_puzzle_test.json", s);
        });
    }

    void enter() {
        driver.engine().enterScene(6);
        overlay = driver.scene().find("SpacePuzzleBG");
        // Fetched before the first frame runs. If the component is removed in a later frame, as on
        // a visit after the gem was found, this pointer goes stale and the component must be
        // looked up again through the overlay.
        sky = overlay->getComponent<SpacePuzzleBG>();
        driver.runFrames(1);
    }
    void open() {
        // Takes the lock by hand instead of going through SpaceInteract, so closing the sky later
        // has a lock to give back.
        InteractionController::SetTaviInteractingTrue(false, false);
        overlay->setActive(true);
        driver.runFrames(2);
    }
    SceneObject& star(int number) { return *driver.scene().find("Star" + std::to_string(number)); }
    void pop(int number) { driver.tap(star(number).position().xy()); }
    // The stars out and not popped.
    int shining() {
        int n = 0;
        for (SceneObject* s : sky->stars)
            if (s->activeSelf() && s->getComponent<Collider2D>()->enabled()) ++n;
        return n;
    }
    // Has to lie on the sky's own collider but clear of the stars and the great star's halves,
    // since a tap on one of those is not a tap on the background.
    Vec2 emptySky() const { return overlay->position().xy() + Vec2{-27, -17}; }

    HeadlessDriver driver;
    SceneObject* overlay = nullptr;
    SpacePuzzleBG* sky = nullptr;
};

TEST_F(SpacePuzzle, AStarsNumberIsTheEndOfItsName) {
    struct Case {
        const char* name;
        int number;
    };
    // "Star12" has to give 12 and not 2, so all the digits at the end count. "FinalStar3" shows
    // that the text before them does not matter, and a name without digits gives -1.
    for (const Case c : {Case{"Star0", 0}, Case{"Star7", 7}, Case{"Star12", 12}, Case{"Star14", 14},
                         Case{"FinalStar3", 3}, Case{"Star", -1}}) {
        EXPECT_EQ(SpacePuzzleBG::StarNumber(c.name), c.number) << c.name;
    }
}

TEST_F(SpacePuzzle, AscendingPopsBringOutTheStarsByTheTableAndThenTheGreatStar) {
    enter();
    open();
    EXPECT_EQ(shining(), 3);
    // Stars out after each pop (those popped no longer count).
    const std::vector<int> out{4, 3, 3, 2, 4, 3, 2, 2, 1, 3, 3, 3, 2, 1, 0};
    // Adding the pops to the count gives how many stars have come out so far: 4 + 1 = 5 after the
    // first pop, 4 + 5 = 9 after the fifth, 3 + 12 = 15 after the twelfth. From then on no star is
    // left to come out and the count just falls to 0.
    for (std::size_t i = 0; i < kAscending.size(); ++i) {
        // Checked before each pop, so the flag may turn true at the fifteenth pop and no sooner.
        EXPECT_FALSE(sky->puzzleCompleted);
        pop(kAscending[i]);
        EXPECT_EQ(sky->numOfDestroyedStars, static_cast<int>(i + 1));
        EXPECT_EQ(shining(), out[i]) << "after pop " << i + 1;
    }
    EXPECT_TRUE(sky->puzzleCompleted);
    EXPECT_TRUE(driver.scene().find("FinalStar")->activeInHierarchy());
    EXPECT_FALSE(GameProgressRecord::PuzzleCompleted(ProgressKeys::kSpacePuzzle)) << "saved only at the split";
    // Half a second outlasts the shrinking of the last star, after which even the popped ones are
    // inactive.
    driver.runSeconds(0.5);
    for (SceneObject* s : sky->stars) EXPECT_FALSE(s->activeSelf()) << s->name();
}

TEST_F(SpacePuzzle, AnInversionShowsNothingUntilTheLastPopThenTheSkyStartsAgain) {
    struct Case {
        const char* what;
        std::vector<int> order;
    };
    std::vector<Case> cases;
    // The swaps cover the first pair, one in the middle and the last pair. With 7 the order runs
    // 6, 8, 7, 9; with 13 the mistake falls in the last two pops.
    for (const std::size_t swap : {std::size_t{0}, std::size_t{7}, std::size_t{13}}) {
        Case c{"two neighbours swapped", kAscending};
        std::swap(c.order[swap], c.order[swap + 1]);
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        enter();
        open();
        const std::vector<int>& order = c.order;
        // Stops one short of the end, so the state after fourteen pops can be checked before the
        // last one triggers the reset.
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            // The table must bring a star out early enough for a swapped order too. With the swap
            // at 7, star 8 is the eighth pop, and after seven pops nine stars, 0 to 8, have come
            // out.
            ASSERT_TRUE(star(order[i]).activeSelf()) << "star " << order[i] << " is out when its turn comes";
            pop(order[i]);
        }
        EXPECT_EQ(sky->numOfDestroyedStars, 14) << "no sign before the last pop";
        pop(order.back());
        EXPECT_FALSE(sky->puzzleCompleted);
        // The count and the order are cleared at the last pop itself; the stars on show get half a
        // second to settle before they are checked.
        EXPECT_EQ(sky->numOfDestroyedStars, 0);
        EXPECT_TRUE(sky->destructionOrder.empty());
        driver.runSeconds(0.5);
        EXPECT_EQ(shining(), 3) << c.what;
        // The count of three alone would also pass with the wrong three stars, so each is checked
        // by its place in the list.
        for (std::size_t i = 0; i < sky->stars.size(); ++i)
            EXPECT_EQ(sky->stars[i]->activeSelf(), i < 3) << sky->stars[i]->name();
        EXPECT_FALSE(driver.scene().find("FinalStar")->activeInHierarchy());
    }
}

TEST_F(SpacePuzzle, EachPopOfAnAttemptFallsInPitchOverThreeSources) {
    enter();
    open();
    const std::vector<AudioSource*> pops = overlay->getComponents<AudioSource>();
    ASSERT_EQ(pops.size(), 3u);
    for (int n = 1; n <= 5; ++n) {
        pop(kAscending[static_cast<std::size_t>(n - 1)]);
        // The sources take turns: pops 1 to 5 play on 0, 1, 2, 0, 1. Five pops are enough to see
        // the turn come round.
        AudioSource* played = pops[static_cast<std::size_t>((n - 1) % 3)];
        EXPECT_TRUE(played->isPlaying()) << n;
        // The pitch falls by 1/14 a pop, so the fifth plays at 1.5 - 4/14, about 1.21.
        EXPECT_NEAR(played->pitch(), 1.5f - static_cast<float>(n - 1) / 14, 1e-6) << n;
    }
    EXPECT_NEAR(SpacePuzzleBG::PopPitch(14), 0.5f, 1e-6) << "the fifteenth pop";
}

TEST_F(SpacePuzzle, ATapOnTheSkyClosesItAndATapOnAStarPopsIt) {
    enter();
    open();
    pop(0);  // the star lies over the sky: both are hit
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(sky->destructionOrder, std::vector<int>{0});
    driver.tap(star(0).position().xy());  // still shrinking: no second pop
    EXPECT_EQ(sky->numOfDestroyedStars, 1);
    driver.tap(emptySky());
    EXPECT_FALSE(overlay->activeSelf());
    driver.runFrames(1);
    EXPECT_FALSE(InteractionController::IsTaviInteracting());
    // Opened without enter(), so this is the same scene and the same component, which is where the
    // unfinished attempt lives.
    open();
    EXPECT_FALSE(star(0).activeSelf()) << "the shrinking the close cut short is finished";
    EXPECT_EQ(sky->numOfDestroyedStars, 1) << "the attempt goes on";
}

TEST_F(SpacePuzzle, TheGreatStarSplitsTellsTheSaveAndUncoversTheGem) {
    enter();
    open();
    for (int n : kAscending) pop(n);
    SceneObject& front = *driver.scene().find("FinalStarFront");
    SceneObject& back = *driver.scene().find("FinalStarBack");
    SceneObject& gem = *driver.scene().find("SpaceGem");
    driver.tap(front.position().xy());
    // Fifteen right pops set puzzleCompleted; puzzleFinalized and the saved record wait for this
    // tap on the great star.
    EXPECT_TRUE(sky->puzzleFinalized);
    EXPECT_TRUE(GameProgressRecord::PuzzleCompleted(ProgressKeys::kSpacePuzzle));
    EXPECT_TRUE(front.getComponent<AudioSource>()->isPlaying());
    driver.tap(emptySky());
    EXPECT_TRUE(overlay->activeSelf()) << "the sky takes no tap while the halves slide";
    // The gem's collider stays off until the halves are apart, so a tap cannot take it through
    // them.
    EXPECT_FALSE(gem.getComponent<BoxCollider2D>()->enabled());
    driver.runSeconds(1.7);
    EXPECT_NEAR(back.localPosition().x, -SpacePuzzleBG::kHalfApart, 1e-3);
    EXPECT_NEAR(front.localPosition().x, SpacePuzzleBG::kHalfApart, 1e-3);
    EXPECT_TRUE(gem.getComponent<BoxCollider2D>()->enabled());
    driver.tap(gem.position().xy());
    EXPECT_TRUE(GameProgressRecord::PuzzleCompleted(ProgressKeys::kSpaceGemFound));
    EXPECT_EQ(GameProgressRecord::GetInt(ProgressKeys::kNumOfFoundGems), 1);
    EXPECT_TRUE(driver.scene().find("Inventory")->getComponent<Inventory>()->ItemIsInInventory(17));
    driver.runFrames(1);
    EXPECT_EQ(driver.scene().find("SpaceInteract"), nullptr) << "the telescope has shown its gem";
    driver.tap(emptySky());
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(SpacePuzzle, ClosedDuringTheSplitTheSkyOpensAgainSplit) {
    enter();
    open();
    for (int n : kAscending) pop(n);
    driver.tap(driver.scene().find("FinalStarFront")->position().xy());
    // The sky takes no tap during the slide, so the lock is released and the overlay shut by hand.
    InteractionController::SetTaviInteractingFalse();
    overlay->setActive(false);
    driver.runFrames(2);
    open();
    EXPECT_NEAR(driver.scene().find("FinalStarBack")->localPosition().x, -SpacePuzzleBG::kHalfApart, 1e-3);
    EXPECT_TRUE(driver.scene().find("SpaceGem")->getComponent<BoxCollider2D>()->enabled());
    // The overlay's own collider must be on again, or no tap could close the sky after the
    // interrupted slide.
    EXPECT_TRUE(overlay->getComponent<BoxCollider2D>()->enabled());
}

TEST_F(SpacePuzzle, LaterVisitsFindTheStarSplitOrTheSkyAtRest) {
    // Written before enter(), because the sky takes its state from the record when the scene
    // starts.
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kSpacePuzzle);
    enter();
    driver.runFrames(1);
    EXPECT_TRUE(sky->puzzleCompleted);
    EXPECT_EQ(driver.scene().find("StarContainer"), nullptr) << "the small stars are gone";
    open();
    EXPECT_NEAR(driver.scene().find("FinalStarFront")->localPosition().x, SpacePuzzleBG::kHalfApart, 1e-3);
    SceneObject& gem = *driver.scene().find("SpaceGem");
    EXPECT_TRUE(gem.getComponent<BoxCollider2D>()->enabled());
    driver.tap(gem.position().xy());
    EXPECT_TRUE(GameProgressRecord::PuzzleCompleted(ProgressKeys::kSpaceGemFound));

    // A second visit in the same test: the tap above saved the gem as found, and this one starts
    // from that record.
    enter();
    driver.runFrames(1);
    EXPECT_EQ(driver.scene().find("SpacePuzzleBG")->getComponent<SpacePuzzleBG>(), nullptr)
        << "once the gem is taken the sky takes no taps";
    EXPECT_EQ(driver.scene().find("SpaceInteract")->getComponent<StoneInteract>(), nullptr);
}

} // namespace
} // namespace tavi
