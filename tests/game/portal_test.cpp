// Portals in the shipped scenes: closed ones show what they wait for and
// open from their saved key, a tap from too far does nothing, a journey and
// the way back leave Tavi where she used the portal; and the hum's two
// sources, which keep one of them at full volume at every moment.

#include "world_scenes.hpp"

#include "interaction/interaction_controller.hpp"
#include "menus/menu_canvas.hpp"
#include "progress/game_progress_record.hpp"
#include "scenes/portal_controller.hpp"
#include "scenes/portal_interact.hpp"

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/time.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tavi::test {
namespace {

class Portals : public WorldScenes {
protected:
    // Puts Tavi beside the portal and waits for its glow to show.
    void standBy(const char* portal, Vec2 offset = {0, -3}) {
        tavi().SetTavisPosition(Vec3(find(portal).position().xy() + offset));
        d.runSeconds(0.6);
    }
    PortalInteract& interact(const char* name) { return *find(name).getComponent<PortalInteract>(); }
    void tap(const char* name) { d.tap(find(name).position().xy()); }
};

TEST_F(Portals, AClosedPortalShowsWhatItWaitsForAndIsOpenOnTheNextVisitOnceItsKeyIsSaved) {
    struct Case {
        const char* portal;
        const char* tappable;
        const char* overlay;
        const char* key;
    };
    const Case cases[] = {{"PortalTo8", "PortalTo8Interact", "CrystalPortalBG", "SpinnerPuzzle"},
                          {"PortalTo2Flower", "PortalTo2FlowerInteract", "FlowerPortalBG", "FlowerPuzzle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.portal);
        GameProgressRecord::SetPuzzleAsNOTCompleted(c.key);
        enter(7);
        EXPECT_FALSE(interact(c.tappable).portalActivated);
        standBy(c.portal);
        tap(c.tappable);
        EXPECT_TRUE(find(c.overlay).activeSelf());
        EXPECT_TRUE(InteractionController::TaviInteracting);
        d.runSeconds(1.5);
        EXPECT_EQ(d.engine().activeSceneIndex(), 7);

        GameProgressRecord::SetPuzzleAsCompleted(c.key);
        enter(7);
        EXPECT_TRUE(interact(c.tappable).portalActivated);
        EXPECT_TRUE(find(c.portal).getComponent<Animator>()->getBool("portalActivated"));
        EXPECT_FALSE(find(c.overlay).activeSelf());
    }
}

TEST_F(Portals, ATapFromTooFarDoesNothing) {
    enter(1);
    d.runSeconds(0.6);
    // Tavi is at her start in the meadow, far from the portal east of the lake.
    ASSERT_GT(Distance(TaviController::TavisPosition, find("PortalTo7").position()), 30.0f);
    tap("PortalTo7Interact");
    d.runSeconds(1.5);
    EXPECT_EQ(d.engine().activeSceneIndex(), 1);
    EXPECT_FALSE(InteractionController::TaviInteracting);
    EXPECT_EQ(GameProgressRecord::SavedTaviPosition(1), std::nullopt);
}

TEST_F(Portals, ThroughAPortalAndBackTaviStandsWhereSheUsedIt) {
    enter(2);
    standBy("PortalTo3", {3, -2.5f});
    const Vec2 usedAt = TaviController::TavisPosition->xy();
    tap("PortalTo3Interact");
    EXPECT_TRUE(InteractionController::TaviInteracting);
    EXPECT_EQ(MenuCanvas::sceneToLoad, 3);
    ASSERT_TRUE(runUntilScene(4, 1));
    ASSERT_TRUE(runUntilScene(3, 2));

    standBy("PortalTo2");
    tap("PortalTo2Interact");
    ASSERT_TRUE(runUntilScene(2, 3));
    EXPECT_EQ(TaviController::TavisPosition->xy(), usedAt);
    EXPECT_FALSE(InteractionController::TaviInteracting);
}

// A portal of the shipped prefab with one mistake: the load fails and says
// where and what.
TEST(PortalCheck, AMistakenPortalIsRefusedWithWhereAndWhat) {
    struct Case {
        const char* what;
        const char* change;
        std::vector<std::string> message;
    };
    const Case cases[] = {
        {"a key the catalogue lacks", R"("set": {"PortalController": {"puzzleToCompleteName": "SpinerPuzzle"}})",
         {"broken.json", "PortalController.puzzleToCompleteName", "SpinerPuzzle"}},
        {"an overlay that is none",
         R"("children": {"PortalInteract": {"set": {"PortalInteract": {"puzzleBG": "Tavi"}}}})",
         {"broken.json", "PortalInteract.puzzleBG", "no overlay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessDriver d;
        Scene scene(7);
        const std::string text =
            std::string(R"({"objects": [{"name": "Tavi"}, {"prefab": "portal", "name": "PortalTo8", )") + c.change + "}]}";
        try {
            SceneFiles::loadText(text, "broken.json", scene);
            ADD_FAILURE() << "the scene loaded";
        } catch (const SceneLoadError& e) {
            for (const std::string& part : c.message)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }
}

// A portal built in code with a hum of 4 s: the second source comes in half
// a clip after the first, and from then on each fades out, restarts and
// fades back in while the other plays at full volume.
TEST(PortalHum, TheTwoSourcesRestartHalfAClipApartAndOneIsAlwaysAtFullVolume) {
    constexpr float kLength = 4, kVolume = 0.5f;
    HeadlessDriver d;
    const auto hum = std::make_shared<AudioClip>("hum", 1, 100, std::vector<std::int16_t>(400));
    std::vector<AudioSource*> sources;
    d.engine().registerScene(1, [&](Scene& s) {
        auto& portal = s.createObject("Portal");
        for (int i = 0; i < 2; ++i) {
            auto& source = portal.addComponent<AudioSource>();
            source.setClip(hum);
            source.setVolume(kVolume);
            sources.push_back(&source);
        }
        portal.addComponent<PortalController>().PuzzleNotNeeded = true;
    });
    d.engine().enterScene(1);
    ASSERT_FLOAT_EQ(hum->length(), kLength);

    // When each source is silent, restarting.
    std::vector<double> silent[2];
    bool alwaysOneFull = true;
    for (int frame = 0; frame < 60 * 14; ++frame) {
        d.runFrames(1);
        const double t = Time::time();
        for (int i = 0; i < 2; ++i)
            if (sources[i]->volume() == 0 && (silent[i].empty() || t - silent[i].back() > 1)) silent[i].push_back(t);
        if (t > kLength / 2 && std::max(sources[0]->volume(), sources[1]->volume()) < kVolume) alwaysOneFull = false;
    }
    EXPECT_TRUE(alwaysOneFull);
    // Source 1 starts silent at 1.5 s; then restarts come every 4 s, 2 s after source 0's.
    ASSERT_GE(silent[0].size(), 3u);
    ASSERT_GE(silent[1].size(), 3u);
    EXPECT_NEAR(silent[0][0], kLength - 0.5, 0.05);
    EXPECT_NEAR(silent[1][0], kLength / 2 - 0.5, 0.05);
    for (std::size_t k = 1; k < 3; ++k) {
        EXPECT_NEAR(silent[0][k] - silent[0][k - 1], kLength, 0.05);
        EXPECT_NEAR(silent[1][k] - silent[0][k - 1], kLength / 2, 0.05);
    }
}

} // namespace
} // namespace tavi::test
