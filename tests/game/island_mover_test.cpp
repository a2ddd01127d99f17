// The ferry of scene 2 as the scene ships it: where it docks when the scene
// opens, a move's 4 s with Tavi riding, the star of ways between the docks,
// the rims that let her on and off only where it lies, and what is saved.

#include "world_scenes.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "world/ferry_berth.hpp"
#include "world/island_mover.hpp"
#include "world/path.hpp"

namespace tavi::test {
namespace {

class IslandMoverTest : public WorldScenes {
protected:
    // Enters scene 2 with Tavi saved at `at`.
    void enterAt(Vec2 at, bool solved) {
        GameProgressRecord::SetFloat(ProgressKeys::taviXScene(2), at.x);
        GameProgressRecord::SetFloat(ProgressKeys::taviYScene(2), at.y);
        if (solved) GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kMovingIslandPuzzle);
        enter(2);
        d.runFrames(1);
        ferry = find("MovingIsland").getComponent<IslandMover>();
    }
    Vec3 besideControls() { return find("IslandController").position() + Vec3{3, -5, 0}; }
    bool walkable(Vec2 from, Vec2 to) {
        tavi().SetTavisPosition(Vec3(from));
        return Path::ClearPath(from, to, *TaviController::Tavi, true) || Path::PathFind(from, to).has_value();
    }
    void ride(void (IslandMover::*move)()) {
        InteractionController::SetTaviInteractingTrue(false, false);
        (ferry->*move)();
        d.runSeconds(4.1);
    }

    IslandMover* ferry = nullptr;
};

TEST_F(IslandMoverTest, TheSceneStartDocksTheFerryWhereTaviStands) {
    struct Case {
        Vec2 saved;
        bool solved;
        CurrentIsland dock;
        bool putBesideControls;
    };
    const Case cases[] = {
        {{4, -42}, false, CurrentIsland::BOTTOM, false},   // SurfaceA is always a valid place
        {{-52, -1}, false, CurrentIsland::BOTTOM, true},   // SurfaceB before the discs: to the controls
        {{-52, -1}, true, CurrentIsland::LEFT, false},
        {{52, -1}, true, CurrentIsland::RIGHT, false},
        {{4, 63}, true, CurrentIsland::TOP, false},        // SurfaceFINAL
        {{-13, 3}, true, CurrentIsland::CENTRAL, false},
        {{0, 15}, true, CurrentIsland::BOTTOM, true},      // the open sky, as after a quit mid-ride
    };
    for (const Case& c : cases) {
        enterAt(c.saved, c.solved);
        EXPECT_EQ(ferry->islandDockedTo, c.dock) << c.saved.x << " " << c.saved.y;
        EXPECT_EQ(ferry->object().position(), IslandMover::DockPosition(c.dock));
        const Vec3 shadow = find("MovingIslandShadow").position();
        EXPECT_NEAR(shadow.x, ferry->object().position().x - 1.2f, 1e-4);
        EXPECT_NEAR(shadow.y, ferry->object().position().y - 5.51f, 0.02);
        const Vec3 at = c.putBesideControls ? besideControls() : Vec3(c.saved);
        EXPECT_NEAR(Distance(TaviController::TavisPosition.get(), at), 0, 1e-3);
        // Wherever she is put, she stands on ground and can walk.
        EXPECT_TRUE(Path::GetSurface(TaviController::TavisPosition).has_value());
        GameProgressRecord::DeleteKey(ProgressKeys::kMovingIslandPuzzle);
    }
}

TEST_F(IslandMoverTest, AMoveTakesFourSecondsAndCarriesTaviAndTheLock) {
    enterAt({-13, 3}, true);
    const Vec3 onDeck{1, -1, 0};
    tavi().SetTavisPosition(onDeck);
    InteractionController::SetTaviInteractingTrue(false, false);
    ferry->MoveIslandUp();
    d.runSeconds(2);
    EXPECT_TRUE(ferry->islandMoving);
    EXPECT_NEAR(ferry->object().position().y, 15.6f, 0.3f);
    EXPECT_NEAR(TaviController::TavisPosition->y, onDeck.y + ferry->object().position().y, 1e-3);
    EXPECT_TRUE(InteractionController::TaviInteracting);
    d.runSeconds(2.1);
    EXPECT_FALSE(ferry->islandMoving);
    EXPECT_EQ(ferry->object().position(), (Vec3{0, 31.2f, 0}));
    EXPECT_NEAR(Distance(TaviController::TavisPosition.get(), onDeck + Vec3{0, 31.2f, 0}), 0, 1e-3);
    EXPECT_FALSE(InteractionController::TaviInteracting);
    EXPECT_EQ(ferry->islandDockedTo, CurrentIsland::TOP);
    EXPECT_EQ(GameProgressRecord::GetInt(ProgressKeys::kIslandDockedTo), 3);
    // From TOP only the way back to the centre leads anywhere.
    ferry->MoveIslandMiddle();
    d.runSeconds(4.1);
    EXPECT_EQ(ferry->islandDockedTo, CurrentIsland::CENTRAL);
    ferry->MoveIslandMiddle();
    d.runFrames(2);
    EXPECT_FALSE(ferry->islandMoving);
}

TEST_F(IslandMoverTest, TheRimsOpenOnlyWhereTheFerryLies) {
    enterAt({4, -42}, true);
    const Vec2 deck{-1.5f, -32.2f};
    EXPECT_TRUE(walkable({4, -42}, deck));
    EXPECT_FALSE(walkable(deck, {-52, -1}));
    ride(&IslandMover::MoveIslandUp);
    ride(&IslandMover::MoveIslandLeft);
    const Vec2 deckLeft{-39, -1};
    // The rims see the moved deck: off it onto SurfaceB, and nowhere else.
    EXPECT_EQ(Path::GetSurface(Vec3(deckLeft)), "MovingIsland");
    EXPECT_TRUE(walkable(deckLeft, {-52, -1}));
    EXPECT_TRUE(walkable({-52, -1}, deckLeft));
    EXPECT_FALSE(walkable(deckLeft, {-13, 3}));
    EXPECT_FALSE(walkable({4, -42}, deck));  // the bottom dock is open sky again
    EXPECT_EQ(Path::GetSurface(Vec3(deck)), std::nullopt);
    for (const char* rim : {"ARim", "BRim", "CRim", "TopRim"}) {
        const auto* berth = find(rim).getComponent<FerryBerth>();
        EXPECT_FALSE(berth->berthCells().empty()) << rim;
        EXPECT_EQ(berth->ferryDocked(), std::string(rim) == "BRim") << rim;
    }
}

TEST_F(IslandMoverTest, PauseAndQuitSayWhetherTaviWasInTransport) {
    enterAt({4, -42}, true);
    InteractionController::SetTaviInteractingTrue(false, false);
    ferry->MoveIslandUp();
    d.runSeconds(1);
    d.engine().applicationPause(true);
    EXPECT_EQ(GameProgressRecord::GetInt(ProgressKeys::kGameQuitWhileTaviInTransport), 1);
    d.engine().applicationPause(false);
    d.runSeconds(3.2);
    d.engine().applicationQuit();
    EXPECT_EQ(GameProgressRecord::GetInt(ProgressKeys::kGameQuitWhileTaviInTransport), 0);
}

} // namespace
} // namespace tavi::test
