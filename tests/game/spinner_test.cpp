// The spinner dial in the garden: which angle enters which symbol, the code
// and what it opens and takes, a wrong five, the click, the swing back the
// way the dial was turned, and which releases close the close-up.

#include "garden_close_up.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/inventory.hpp"
#include "puzzles/spinner/spinner_controller.hpp"
#include "puzzles/spinner/spinning_puzzle_bg.hpp"
#include "scenes/portal_interact.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <cmath>
#include <numbers>
#include <optional>

namespace tavi::test {
namespace {

// Turns the dial by simulated finger drags and checks what a release enters, how the dial returns
// to rest and what closes the close-up. openDial() has to come first, because it also fetches the
// controller; turnHeld() then drags, and enterAt() adds the release and the wait for the swing
// back. Entries collect in the controller until the fifth, which either clears them or starts the
// spin that ends with the SpinnerPuzzle key being saved. That key alone brings the solved state
// back on the next visit.
constexpr int kBucketEmpty = 5;
constexpr int kBucketFull = 6;
constexpr int kRoseA = 7;
constexpr int kRoseC = 9;

class SpinnerTest : public GardenCloseUp {
protected:
    // The garden starts with the four tools in the bar, so the solving test can see them taken out
    // again.
    void SetUp() override { enter({kBucketFull, kRoseA, kBucketEmpty, kRoseC}); }
    void openDial() {
        open("SpinnerInteract");
        dial = find("SpinnerFront").getComponent<SpinnerController>();
    }
    Vec2 centre() { return find("SpinnerFront").position().xy(); }
    // A point 9 units from the centre, with 0 degrees to the right and 90 straight up.
    Vec2 onDial(float degrees) {
        const float a = degrees * std::numbers::pi_v<float> / 180;
        return centre() + Vec2{std::cos(a), std::sin(a)} * 9.0f;
    }
    // The finger on the dial at `from`, turned by `by` degrees
    // (counter-clockwise positive), still held.
    void turnHeld(float from, float by) {
        d.press(onDial(from));
        d.runFrames(1);
        // The turn is spread over sixteen frames so that the dial sees small changes of angle. The
        // largest turn here, 270 degrees, comes to about 17 a frame; one jump past 180 could not
        // be told from a turn the other way.
        constexpr int kSteps = 16;
        for (int s = 1; s <= kSteps; ++s) {
            d.moveTo(onDial(from + by * static_cast<float>(s) / kSteps));
            d.runFrames(1);
        }
    }
    // A whole turn, let go and swung back to rest.
    void enterAt(float degrees) {
        turnHeld(0, degrees);
        d.release();
        d.runFrames(1);
        // Outlasts the swing back, so the next turn starts with the dial at rest.
        d.runSeconds(0.6);
    }
    float dialAngle() { return find("SpinnerFront").localEulerAngles().z; }
    float dotAlpha(int i) {
        return find("SpinnerDot" + std::to_string(i)).getComponent<SpriteRenderer>()->color.a;
    }
    Inventory& bar() { return *find("Inventory").getComponent<Inventory>(); }

    SpinnerController* dial = nullptr;
};

struct Release {
    float angle;
    std::optional<int> symbol;
};

TEST_F(SpinnerTest, ASymbolIsEnteredOnlyWithin15DegreesOfIt) {
    openDial();
    // Symbols sit at multiples of 45 degrees. 30.5 is 14.5 from 45 and enters 0, 29.9 is 15.1 away
    // and enters nothing, and 67.5 is 22.5 from both neighbours. Rest at 0 or 360 has no symbol.
    // Angles outside one turn are brought into it: -45 counts as 315, and 405 as 45.
    const Release cases[] = {
        {0, std::nullopt},   {1, std::nullopt},  {29.9f, std::nullopt}, {30.5f, 0}, {45, 0},    {59.5f, 0},
        {67.5f, std::nullopt}, {90, 1},          {135, 2},              {180, 3},   {225, 4},   {270, 5},
        {315, 6},            {329.5f, 6},        {330.5f, std::nullopt}, {345, std::nullopt}, {360, std::nullopt},
        // Whatever way round the dial was turned.
        {-45, 6},            {-90, 5},           {405, 0},              {-315, 0},
    };
    for (const Release& c : cases) EXPECT_EQ(dial->SymbolAt(c.angle), c.symbol) << c.angle << "°";
}

TEST_F(SpinnerTest, TheCodeSolvesOnTheFifthReleaseOpensThePortalAndTakesTheTools) {
    openDial();
    // With the -90 that follows, these angles enter the symbols 1, 0, 6, 2, 5.
    for (float angle : {90.0f, 45.0f, -45.0f, 135.0f}) enterAt(angle);
    EXPECT_EQ(dial->currentSymbol, 4);
    for (int i = 0; i < 4; ++i) EXPECT_GT(dotAlpha(i), 0.99f) << i;
    EXPECT_LT(dotAlpha(4), 0.01f);
    EXPECT_FALSE(dial->Solving());

    enterAt(-90);
    EXPECT_TRUE(dial->Solving());
    EXPECT_GT(dotAlpha(4), 0.99f);
    EXPECT_FALSE(store().hasKey("SpinnerPuzzle"));
    EXPECT_TRUE(find("SpinnerBG").activeSelf());
    // The dial spins away clockwise, faster and faster.
    d.runSeconds(3);
    EXPECT_TRUE(find("SpinnerBG").activeSelf());
    EXPECT_FALSE(store().hasKey("SpinnerPuzzle"));
    // About 6.8 seconds after the fifth release, counting the 0.6 in enterAt(). At 3.6 seconds
    // nothing had been saved or closed yet, so saving, closing and opening the portal belong to
    // the end of the spin.
    d.runSeconds(3.2);
    EXPECT_EQ(store().getInt("SpinnerPuzzle"), 1);
    EXPECT_FALSE(find("SpinnerBG").activeSelf());
    EXPECT_TRUE(find("PortalTo8Interact").getComponent<PortalInteract>()->portalActivated);
    for (const char* tool : {"BucketFull", "BucketEmpty", "InventoryRoseA", "InventoryRoseC"})
        EXPECT_FALSE(bar().ItemIsInInventory(std::string_view(tool))) << tool;
    d.runFrames(2);
    EXPECT_FALSE(InteractionController::IsTaviInteracting());
    EXPECT_EQ(d.scene().find("SpinnerInteract"), nullptr) << "the opener is gone once solved";
}

TEST_F(SpinnerTest, AnyOtherFiveClearTheDotsAndStartAgain) {
    // One symbol five times, then the right first four with a wrong last one, then the right five
    // in reverse order. Neither a good start nor the right set of symbols is enough.
    const std::vector<std::vector<float>> wrongs{{45, 45, 45, 45, 45}, {90, 45, -45, 135, 225}, {270, 135, -45, 45, 90}};
    openDial();
    for (const std::vector<float>& wrong : wrongs) {
        for (float angle : wrong) enterAt(angle);
        EXPECT_EQ(dial->currentSymbol, 0);
        // -1 marks a place not entered yet. With the index back at 0 the next row can start
        // without reopening the dial.
        EXPECT_EQ(dial->currentSequence, (std::array<int, 5>{-1, -1, -1, -1, -1}));
        for (int i = 0; i < 5; ++i) EXPECT_LT(dotAlpha(i), 0.01f) << i;
        EXPECT_FALSE(dial->Solving());
    }
    EXPECT_FALSE(store().hasKey("SpinnerPuzzle"));
}

TEST_F(SpinnerTest, EveryReleaseClicksAlsoWhenNothingIsEntered) {
    openDial();
    AudioSource* click = find("SpinnerFront").getComponent<AudioSource>();
    struct Case {
        float angle;
        int entriesAfter;
    };
    // Near rest, half-way between symbols, then a leaf.
    for (const Case c : {Case{5, 0}, Case{67.5f, 0}, Case{157.5f, 0}, Case{-20, 0}, Case{90, 1}}) {
        turnHeld(0, c.angle);
        // Holds from the second case on only if the previous click has ended within the 0.6
        // seconds of waiting.
        EXPECT_FALSE(click->isPlaying());
        d.release();
        d.runFrames(1);
        EXPECT_TRUE(click->isPlaying()) << c.angle << "°";
        d.runSeconds(0.6);
        EXPECT_EQ(dial->currentSymbol, c.entriesAfter) << c.angle << "°";
        EXPECT_EQ(dotAlpha(0) > 0.99f, c.entriesAfter == 1) << c.angle << "°";
    }
}

// The finger crosses the left of the centre, where its angle jumps from
// 180° to -180°: the dial follows it round, enters by where it stands, and
// swings back the short way it was turned.
TEST_F(SpinnerTest, TheDialSwingsBackTheWayItWasTurnedAcrossTheWrapBothWays) {
    openDial();
    struct Turn {
        float from, by;
        int symbol;
    };
    // The symbol follows the turn, not the finger's place. From 150 by 80 the finger ends at 230,
    // near the symbol at 225, yet the dial stands at 80, within 15 of 90, and enters 1. By -80 it
    // stands at 280 and enters 5.
    for (const Turn t : {Turn{150, 80, 1}, Turn{-150, -80, 5}}) {
        turnHeld(t.from, t.by);
        EXPECT_NEAR(dial->currAngle, t.by, 1) << t.from;
        // currentSymbol is also the index of the next free place, so its value before the release
        // tells where the entry lands.
        const int before = dial->currentSymbol;
        d.release();
        d.runFrames(1);
        EXPECT_EQ(dial->currentSequence[static_cast<std::size_t>(before)], t.symbol) << t.from;
        d.runSeconds(0.25);
        const float halfway = dialAngle();
        // The product is positive while the dial is still on the side it was turned to; passing
        // through the far side would flip the sign.
        EXPECT_GT(halfway * t.by, 0) << "swinging back from " << t.by << " it went the long way: " << halfway;
        EXPECT_LT(std::abs(halfway), std::abs(t.by));
        d.runSeconds(0.35);
        EXPECT_FLOAT_EQ(dialAngle(), 0);
    }
}

TEST_F(SpinnerTest, JustPastRestTheDialSwingsStraightBackWithoutAnExtraTurn) {
    openDial();
    turnHeld(0, 1);
    d.release();
    d.runFrames(1);
    for (int f = 0; f < 40; ++f) {
        d.runFrames(1);
        // Checked frame by frame, because a full extra turn would also end at 0 and the final
        // check could not tell.
        EXPECT_GE(dialAngle(), -0.01f);
        EXPECT_LE(dialAngle(), 1.5f);
    }
    EXPECT_FLOAT_EQ(dialAngle(), 0);
}

TEST_F(SpinnerTest, ATurnNeverClosesTheCloseUpWhereverItIsLetGo) {
    openDial();
    // About 31 units from the centre, far outside the dial but still on the close-up's background.
    const Vec2 plate = centre() + Vec2{-28, 14};
    d.press(onDial(0));
    d.runFrames(1);
    d.moveTo(plate);
    d.runFrames(1);
    d.release();
    d.runFrames(1);
    EXPECT_TRUE(find("SpinnerBG").activeSelf());
    // Must be false again after the release, so that the next press is judged afresh.
    EXPECT_FALSE(find("SpinnerBG").getComponent<SpinningPuzzleBG>()->hitPuzzle);
    d.runSeconds(0.6);
    // A press on the plate let go on the dial still closes it: the plate lies under the dial too.
    d.press(plate);
    d.runFrames(1);
    d.moveTo(onDial(0));
    d.runFrames(1);
    d.release();
    d.runFrames(1);
    EXPECT_FALSE(find("SpinnerBG").activeSelf());
}

TEST_F(SpinnerTest, EntriesStayWhenTheCloseUpIsClosedAndOpenedAgain) {
    openDial();
    enterAt(90);
    enterAt(45);
    d.tap(centre() + Vec2{-28, 14});
    d.runFrames(2);
    ASSERT_FALSE(find("SpinnerBG").activeSelf());
    // Uses open() and not openDial(), so `dial` still points at the controller from before the
    // close, which is the one holding the entries.
    open("SpinnerInteract");
    EXPECT_EQ(dial->currentSymbol, 2);
    EXPECT_GT(dotAlpha(1), 0.99f);
    EXPECT_LT(dotAlpha(2), 0.01f);
}

TEST_F(GardenCloseUp, OnceTheSpinnerIsSolvedItsOpenerIsGoneOnTheNextVisit) {
    // Uses the plain garden fixture, because SpinnerTest would already have entered the scene
    // without the key.
    enter({}, [](Engine& e) { e.store().setInt("SpinnerPuzzle", 1); });
    // On a later visit the opener object is still there without its component, unlike right after
    // solving, when the object itself is gone.
    EXPECT_EQ(d.scene().find("SpinnerInteract")->getComponent<StoneInteract>(), nullptr);
    EXPECT_TRUE(find("PortalTo8Interact").getComponent<PortalInteract>()->portalActivated);
}

} // namespace
} // namespace tavi::test
