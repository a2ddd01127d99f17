// The organ, the gramophone and the cathedral's zoom as scene 3 ships them:
// which taps solve the organ, the arrows, what closes it, the reward and its
// save, the record's drop on the gramophone, the house's close and the
// camera by the cathedral.

#include "interaction/interaction_controller.hpp"
#include "interaction/inventory.hpp"
#include "puzzles/organ/cathedral.hpp"
#include "puzzles/organ/cathedral_interact.hpp"
#include "puzzles/organ/gramophone.hpp"
#include "puzzles/organ/organ_pipe.hpp"
#include "puzzles/organ/organ_puzzle_controller.hpp"
#include "world/camera_controller.hpp"
#include "world/tavi_controller.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/camera.hpp"
#include "platform/headless_driver.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tavi {
namespace {

// Runs scene 3 on a headless driver and plays it as a player would: values go into the store, the
// scene starts, Tavi is put in place, and simulated taps and seconds do the rest. Results are read
// back from objects looked up by name, from the store and from static members such as the row on
// screen. The gramophone and camera tests derive from the organ's fixture and reuse its entry and
// tap helpers. Saved values that the scene reads at its start have to be stored before it is
// entered.
constexpr int kRecording = 3;
// The right pipe of each row, from the left.
constexpr int kRight[3] = {3, 1, 4};

// googletest builds a new fixture object for each test, so each one has its own driver. A test has
// to call enter() before it uses the other helpers, as they look things up in the running scene.
class OrganTest : public ::testing::Test {
protected:
    // The hook runs after the scenes are registered and before scene 3 is entered, so what it
    // stores is there when the scene's objects start. Tavi is moved only after two frames, and
    // half a second then lets the scene settle around the new place.
    void enter(Vec3 at, const std::function<void(Engine&)>& before = {}) {
        SceneFiles::registerAll(d.engine());
        // Calling an empty std::function throws, and the default argument is an empty one.
        if (before) before(d.engine());
        d.engine().enterScene(3);
        d.runFrames(2);
        TaviController::Tavi->setPosition(at);
        d.runSeconds(0.5);
        organ = find("OrganPuzzleBG").getComponent<OrganPuzzleController>();
    }
    // Throws on a missing name, which fails the test with that name in the message instead of
    // dereferencing null. It finds inactive objects too, as the checks on the closed overlay need.
    // A test that expects an object to be gone asks the scene directly.
    SceneObject& find(const std::string& name) {
        SceneObject* o = d.scene().find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // The middle of the collider's bounds and not the object's position, since the two may differ.
    // The object needs a Collider2D.
    Vec2 centre(SceneObject& o) { return o.getComponent<Collider2D>()->bounds().center.xy(); }
    // The settle time is simulated. 0.4 s is enough for a pipe or a door, while tests that slide
    // between rows pass 2.2 s so that the next tap meets a row at rest.
    void tapOn(SceneObject& o, double settle = 0.4) {
        d.tap(centre(o));
        d.runSeconds(settle);
    }
    // Opens the organ as the cathedral's door does.
    void openOrgan() {
        // Calls the door's method directly, so opening does not depend on where the camera or Tavi
        // stands. The last test below taps the door itself.
        find("CathedralInteract").getComponent<CathedralInteract>()->ActivatePuzzle();
        d.runFrames(2);
    }
    // Rows run from 0 to 2 with row 1 on screen at the start, and k counts the row's children from
    // 0 at the left.
    SceneObject& pipe(int row, int k) {
        return find("OrganRow" + std::to_string(row)).child(static_cast<std::size_t>(k));
    }
    // Slides to the row and taps one of its pipes.
    void tapPipe(int row, int k) {
        while (OrganPuzzleController::currSubPuzzle < row) tapOn(find("Next"), 2.2);
        while (OrganPuzzleController::currSubPuzzle > row) tapOn(find("Prev"), 2.2);
        // At most one of the loops above has run: from row 1 to row 0 takes a single tap on Prev.
        // They end only if the arrows react, so once the organ is solved the tests tap pipes
        // directly.
        tapOn(pipe(row, k));
    }
    // Reads the store and not the controller, so it covers the save as well as the solution.
    bool solved() { return d.engine().store().getInt("OrganPuzzle") == 1; }
    // Turns an offset from the overlay's middle into a world point: {0, -5} lies on the organ's
    // case and {-28, 12} on the background beside it.
    Vec2 overlayPoint(Vec2 local) { return find("OrganPuzzleBG").position().xy() + local; }
    Camera& camera() { return *Camera::main(); }

    HeadlessDriver d;
    // Owned by the scene and null until enter() has run.
    OrganPuzzleController* organ = nullptr;
};

// One order of taps and whether its last tap solves the organ. The list must not be empty, because
// the test reads its last element.
struct Taps {
    const char* name;
    std::vector<std::pair<int, int>> taps;
    bool solved;
};
// googletest finds this by argument lookup and prints the case's name instead of the struct's
// bytes.
void PrintTo(const Taps& t, std::ostream* os) { *os << t.name; }

// WithParamInterface and not TestWithParam, because OrganTest already brings in ::testing::Test
// and a second copy of that base would be ambiguous.
class OrganTapsTest : public OrganTest, public ::testing::WithParamInterface<Taps> {};

TEST_P(OrganTapsTest, SolvedOnTheTapThatLightsTheLastRightPipe) {
    enter({0, 41, 0});
    openOrgan();
    const auto& taps = GetParam().taps;
    // Stops one short of the end: with three taps it checks after taps 0 and 1, and the third is
    // judged below. Writing i + 1 avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < taps.size(); ++i) {
        tapPipe(taps[i].first, taps[i].second);
        ASSERT_FALSE(solved()) << "after tap " << i;
    }
    tapPipe(taps.back().first, taps.back().second);
    // Read 0.4 s after the tap, long before the cover slides, so the save must come with the
    // solution and not with the reward.
    EXPECT_EQ(solved(), GetParam().solved);
    EXPECT_EQ(organ->puzzleFinished, GetParam().solved);
}

// What counts is the pipe lit in each row at the end, compared with 3, 1, 4. WrongTapsFirst ends
// on pipe 3 in row 0, 1 in row 1 and 4 in row 2, so it solves. A second tap on a lit pipe puts it
// out, which leaves row 1 dark in RightOnePutOutAgain, and in AnotherPipeLitAfterTheRightOne pipe
// 2 has replaced pipe 1.
INSTANTIATE_TEST_SUITE_P(
    Orders, OrganTapsTest,
    ::testing::Values(Taps{"MiddleRightLeft", {{1, 1}, {2, 4}, {0, 3}}, true},
                      Taps{"LeftMiddleRight", {{0, 3}, {1, 1}, {2, 4}}, true},
                      Taps{"WrongTapsFirst", {{1, 0}, {1, 4}, {0, 2}, {1, 1}, {0, 3}, {2, 0}, {2, 4}}, true},
                      Taps{"RightOnePutOutAgain", {{1, 1}, {1, 1}, {2, 4}, {0, 3}}, false},
                      Taps{"AnotherPipeLitAfterTheRightOne", {{1, 1}, {1, 2}, {2, 4}, {0, 3}}, false},
                      Taps{"PutOutAndLitAgain", {{2, 4}, {2, 4}, {1, 1}, {2, 4}, {0, 3}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrganTest, OneLitPipePerRowAndOnlyTheRowOnScreenIsHeard) {
    enter({0, 41, 0});
    openOrgan();
    tapPipe(1, 0);
    tapPipe(1, 2);
    EXPECT_FALSE(pipe(1, 0).getComponent<OrganPipe>()->lit());
    EXPECT_TRUE(pipe(1, 2).getComponent<OrganPipe>()->lit());
    EXPECT_FLOAT_EQ(pipe(1, 2).getComponent<AudioSource>()->volume(), 1);
    EXPECT_FLOAT_EQ(pipe(1, 0).getComponent<AudioSource>()->volume(), 0);
    tapPipe(2, 3);
    // Row 1's pipe stays lit and playing, silent while row 2 is on screen.
    EXPECT_TRUE(pipe(1, 2).getComponent<OrganPipe>()->lit());
    EXPECT_TRUE(pipe(1, 2).getComponent<AudioSource>()->isPlaying());
    EXPECT_FLOAT_EQ(pipe(1, 2).getComponent<AudioSource>()->volume(), 0);
    EXPECT_FLOAT_EQ(pipe(2, 3).getComponent<AudioSource>()->volume(), 1);
}

TEST_F(OrganTest, TheArrowsShownFitTheRowOnScreen) {
    enter({0, 41, 0});
    openOrgan();
    SceneObject& prev = find("Prev");
    SceneObject& next = find("Next");
    // Indexed by row, each pair being Prev then Next: row 0 has nothing before it and row 2
    // nothing after it. The walk below goes 1, 2, 1, 0, 1.
    const std::vector<std::pair<bool, bool>> shownAt = {{false, true}, {true, true}, {true, false}};
    EXPECT_TRUE(prev.activeSelf() && next.activeSelf());
    tapOn(next, 2.2);
    EXPECT_EQ(OrganPuzzleController::currSubPuzzle, 2);
    EXPECT_EQ(std::make_pair(prev.activeSelf(), next.activeSelf()), shownAt[2]);
    tapOn(prev, 2.2);
    tapOn(prev, 2.2);
    EXPECT_EQ(OrganPuzzleController::currSubPuzzle, 0);
    EXPECT_EQ(std::make_pair(prev.activeSelf(), next.activeSelf()), shownAt[0]);
    tapOn(next, 2.2);
    EXPECT_EQ(std::make_pair(prev.activeSelf(), next.activeSelf()), shownAt[1]);
    // The row on screen stands where row 1 stood at the start.
    EXPECT_NEAR(find("OrganRow1").localPosition().x, 0, 1e-4f);
}

TEST_F(OrganTest, APressSlidOffAnArrowTurnsItGreyWithoutSliding) {
    enter({0, 41, 0});
    openOrgan();
    SpriteRenderer& arrow = *find("Next").getComponent<SpriteRenderer>();
    // A copy taken before the press, while arrow is a reference that follows the live colour.
    const Rgba grey = arrow.color;
    d.press(centre(find("Next")));
    d.runSeconds(0.5);
    EXPECT_EQ(arrow.color, OrganPuzzleController::kPressedTint);
    // Off the arrow, onto the organ's case.
    d.moveTo(overlayPoint({0, -5}));
    // One frame lets the move be handled before the release, so the release happens off the arrow.
    d.runFrames(1);
    d.release();
    d.runSeconds(0.5);
    EXPECT_EQ(arrow.color, grey);
    // Still the starting row. The release over the case must not count as a tap on the background
    // either, so the overlay stays open.
    EXPECT_EQ(OrganPuzzleController::currSubPuzzle, 1);
    EXPECT_TRUE(find("OrganPuzzleBG").activeSelf());
}

TEST_F(OrganTest, TheBackgroundClosesAfterTheNotesFadeAndTheOrgansBodyDoesNothing) {
    enter({0, 41, 0});
    openOrgan();
    tapPipe(1, 1);
    d.tap(overlayPoint({0, -5}));
    d.runSeconds(0.5);
    EXPECT_TRUE(find("OrganPuzzleBG").activeSelf());
    d.tap(overlayPoint({-28, 12}));
    d.runFrames(2);
    EXPECT_TRUE(find("OrganPuzzleBG").activeSelf()) << "the notes fade for a tenth of a second first";
    d.runSeconds(0.2);
    EXPECT_FALSE(find("OrganPuzzleBG").activeSelf());
    EXPECT_FALSE(pipe(1, 1).getComponent<AudioSource>()->isPlaying());
    // The interaction flag is checked a frame after the overlay has gone.
    d.runFrames(1);
    EXPECT_FALSE(InteractionController::IsTaviInteracting());
    // Opened again, the lit pipe stays lit and is heard again.
    openOrgan();
    EXPECT_TRUE(pipe(1, 1).getComponent<OrganPipe>()->lit());
    EXPECT_TRUE(pipe(1, 1).getComponent<AudioSource>()->isPlaying());
    EXPECT_FLOAT_EQ(pipe(1, 1).getComponent<AudioSource>()->volume(), 1);
}

TEST_F(OrganTest, AfterTheSolutionNothingReactsUntilTheCoverHasSlid) {
    enter({0, 41, 0}, [](Engine& e) { e.store().setInt("InventoryItem0", kRecording); });
    openOrgan();
    // Solves in the order 1, 2, 0, which taps pipes 1, 4 and 3, since kRight is indexed by row. It
    // ends with row 0 on screen, which the checks below rely on.
    for (int row : {1, 2, 0}) tapPipe(row, kRight[row]);
    ASSERT_TRUE(solved());
    const float coverX = find("NicheCover").localPosition().x;
    tapOn(find("Prev"));
    EXPECT_EQ(OrganPuzzleController::currSubPuzzle, 0);
    tapOn(pipe(0, 0));
    EXPECT_FALSE(pipe(0, 0).getComponent<OrganPipe>()->lit());
    d.tap(overlayPoint({-28, 12}));
    d.runSeconds(1);
    EXPECT_TRUE(find("OrganPuzzleBG").activeSelf());
    // The gem's collider stays off until the cover has moved, so a tap cannot take the gem through
    // it.
    EXPECT_FALSE(find("WaterGem").getComponent<Collider2D>()->enabled());
    // The chord sounds out for about 9 s, the row flies up, the cover slides.
    d.runSeconds(12);
    EXPECT_NEAR(find("NicheCover").localPosition().x, coverX + 3.6f, 1e-3f);
    EXPECT_TRUE(find("WaterGem").getComponent<Collider2D>()->enabled());
    // The recording put in the first slot on entry has left the inventory by now.
    EXPECT_FALSE(d.scene().find("Inventory")->getComponent<Inventory>()->ItemIsInInventory(kRecording));
    tapOn(find("WaterGem"));
    EXPECT_EQ(d.engine().store().getInt("WaterGemFound"), 1);
    // Taking the gem removes the door's object from the running scene, whereas entering with the
    // gem already taken keeps the object and drops only its component.
    EXPECT_EQ(d.scene().find("CathedralInteract"), nullptr);
    d.tap(overlayPoint({-28, 12}));
    d.runSeconds(0.5);
    EXPECT_FALSE(find("OrganPuzzleBG").activeSelf());
}

TEST_F(OrganTest, ASavedSolutionRevealsTheGemWithoutTheWaitAndIgnoresPipes) {
    enter({0, 41, 0}, [](Engine& e) { e.store().setInt("OrganPuzzle", 1); });
    // Read before opening, because the slide starts only once the organ is opened, even with the
    // solution saved.
    const float coverX = find("NicheCover").localPosition().x;
    openOrgan();
    tapOn(pipe(1, 1));
    EXPECT_FALSE(pipe(1, 1).getComponent<OrganPipe>()->lit());
    // With the tap's 0.4 s this makes about 2.9 s, far less than the chord of a fresh solution
    // takes.
    d.runSeconds(2.5);
    EXPECT_NEAR(find("NicheCover").localPosition().x, coverX + 3.6f, 1e-3f);
    EXPECT_GT(find("OrganRow1").localPosition().y, 15);
}

TEST_F(OrganTest, OnceTheGemIsTakenTheDoorNoLongerOpensTheOrgan) {
    enter({0, 41, 0}, [](Engine& e) { e.store().setInt("WaterGemFound", 1); });
    EXPECT_EQ(find("CathedralInteract").getComponent<CathedralInteract>(), nullptr);
    // The door's collider is still there to be tapped, but no CathedralInteract is left to react.
    d.tap(centre(find("CathedralInteract")));
    d.runSeconds(0.5);
    EXPECT_FALSE(find("OrganPuzzleBG").activeSelf());
}

// The house and its gramophone.
class GramophoneTest : public OrganTest {
protected:
    // Puts the recording in item 0, which is the slot the drag starts from, and sets the
    // gramophone pointer once the room is open. ASSERT returns from the function it stands in, so
    // this has to return void.
    void openHouse() {
        enter({33, 25.5f, 0}, [](Engine& e) { e.store().setInt("InventoryItem0", kRecording); });
        d.runSeconds(1.5);
        tapOn(find("HouseInteract"), 1.2);
        ASSERT_TRUE(find("HouseBG").activeSelf());
        gramophone = find("Gramophone").getComponent<Gramophone>();
    }
    Vec2 slot() { return find("Slot0").position().xy(); }
    Vec3 armAngles() { return find("GramophoneArm").localEulerAngles(); }
    Gramophone* gramophone = nullptr;
};

TEST_F(GramophoneTest, TheRecordOnceNearGoesOnWhereverItIsLetGo) {
    openHouse();
    d.press(slot());
    d.runFrames(1);
    d.moveTo(find("Gramophone").position().xy());
    d.runFrames(2);
    // Coming near sets this flag, and it holds when the pointer moves away again. The record goes
    // on only at the release, as the next checks show.
    EXPECT_TRUE(gramophone->prepareForMouseUp);
    d.moveTo(find("Gramophone").position().xy() + Vec2{-25, 8});
    d.runFrames(2);
    EXPECT_FALSE(gramophone->recordInserted);
    d.release();
    d.runFrames(1);
    EXPECT_TRUE(gramophone->recordInserted);
    EXPECT_TRUE(find("GramophoneRecord").getComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(find("RecordSleeve").activeSelf());
    EXPECT_TRUE(find("Gramophone").getComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(d.engine().store().getInt("RecordInserted"), 1);
    EXPECT_FALSE(d.scene().find("Inventory")->getComponent<Inventory>()->ItemIsInInventory(kRecording));
    d.runSeconds(1);
    // The arm rests at 312 degrees and plays at 360, a turn of 48. The angle is read as 360 and
    // not wrapped to 0.
    EXPECT_NEAR(armAngles().z, 360, 1e-3f);
}

TEST_F(GramophoneTest, ATapStopsAndPlaysAndClosingLiftsTheArmAtOnce) {
    openHouse();
    // Stored while the scene is already running, so it does not reach the gramophone. The tap goes
    // by the recordInserted field, which is set by hand further down.
    d.engine().store().setInt("RecordInserted", 1);
    // Without the record a tap does nothing.
    tapOn(find("Gramophone"));
    EXPECT_FALSE(find("Gramophone").getComponent<AudioSource>()->isPlaying());
    gramophone->recordInserted = true;
    tapOn(find("Gramophone"));
    EXPECT_TRUE(find("Gramophone").getComponent<AudioSource>()->isPlaying());
    EXPECT_NEAR(armAngles().z, 360, 1e-3f);
    EXPECT_TRUE(InteractionController::IsTaviInteracting()) << "the room keeps Tavi held";
    tapOn(find("Gramophone"));
    EXPECT_FALSE(find("Gramophone").getComponent<AudioSource>()->isPlaying());
    EXPECT_NEAR(armAngles().z, 312, 1e-3f);
    tapOn(find("Gramophone"));
    d.tap(find("HouseBG").position().xy() + Vec2{-28, 12});
    // A single frame, where a tap on the gramophone is given 0.4 s: closing must put the arm back
    // without a swing.
    d.runFrames(1);
    EXPECT_FALSE(find("HouseBG").activeSelf());
    EXPECT_NEAR(armAngles().z, 312, 1e-3f);
}

// The camera by the cathedral.
class CathedralZoomTest : public OrganTest {
protected:
    float standard() { return static_cast<float>(CameraController::cameraSize.get()); }
    // Moves Tavi in one jump, without a walk, and then lets the camera react for the given
    // simulated time.
    void standAt(Vec3 at, double seconds) {
        TaviController::Tavi->setPosition(at);
        d.runSeconds(seconds);
    }
};

TEST_F(CathedralZoomTest, ZoomsOutOnceNearAndBackFarAway) {
    enter({0, 28, 0});
    EXPECT_EQ(camera().orthographicSize, standard());
    standAt({0, 41, 0}, 2.5);
    // Compared exactly, so the zoom has to end on its target and not merely come close.
    EXPECT_EQ(camera().orthographicSize, Cathedral::kWideZoom);
    EXPECT_NEAR(camera().object().localPosition().y, Cathedral::kRise, 1e-4f);
    // The bar on the camera grows with the view, so it stays at its bottom edge.
    EXPECT_NEAR(camera().object().localScale().x, Cathedral::kWideZoom / standard(), 1e-4f);
    EXPECT_NEAR(camera().object().localScale().z, 1, 1e-4f);
    // At 40 the view stays wide, and only the move to 28 brings it back.
    standAt({0, 40, 0}, 3);
    EXPECT_EQ(camera().orthographicSize, Cathedral::kWideZoom);
    standAt({0, 28, 0}, 2.5);
    EXPECT_EQ(camera().orthographicSize, standard());
    EXPECT_NEAR(camera().object().localPosition().y, 0, 1e-4f);
    EXPECT_NEAR(camera().object().localScale().x, 1, 1e-4f);
}

TEST_F(CathedralZoomTest, LeavingInMidZoomWaitsForTheWideViewBeforeZoomingIn) {
    enter({0, 28, 0});
    standAt({0, 41, 0}, 0.4);
    const float midway = camera().orthographicSize;
    // These two make sure that 0.4 s really falls inside the zoom, as the rest would prove nothing
    // otherwise.
    ASSERT_GT(midway, standard());
    ASSERT_LT(midway, Cathedral::kWideZoom);
    standAt({0, 28, 0}, 0.3);
    EXPECT_GT(camera().orthographicSize, midway) << "the zoom-out goes on";
    d.runSeconds(1.5);
    EXPECT_EQ(camera().orthographicSize, standard()) << "then it comes back";
}

TEST_F(CathedralZoomTest, ATapInMidZoomOpensTheOrganAtTheStandardView) {
    enter({0, 28, 0});
    standAt({0, 41, 0}, 0.6);
    ASSERT_GT(camera().orthographicSize, standard());
    tapOn(find("CathedralInteract"), 0.1);
    EXPECT_TRUE(find("OrganPuzzleBG").activeSelf());
    d.runSeconds(2);
    // Tavi still stands by the cathedral, so it is the open organ that brings the standard view
    // back. The cathedral's cameraAnimated flag stays set all the same.
    EXPECT_EQ(camera().orthographicSize, standard());
    EXPECT_NEAR(camera().object().localPosition().y, 0, 1e-4f);
    EXPECT_TRUE(find("Cathedral").getComponent<Cathedral>()->cameraAnimated);
}

} // namespace
} // namespace tavi
