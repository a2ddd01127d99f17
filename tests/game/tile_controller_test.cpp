// Footsteps while Tavi walks, and the ground tile under a point.

#include "world/tavi_controller.hpp"
#include "world/tile_controller.hpp"

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/headless_driver.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/load_context.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/tilemap.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace tavi {
namespace {

using ::testing::HasSubstr;

// Builds a scene holding one ground object with a small tilemap, four audio sources and the
// controller, and lets tests ask what the sources play. The scene's builder captures this object
// and fills its pointers, so a Ground must stay where it was constructed.
class Ground {
public:
    static constexpr int kSources = 4;

    Ground() {
        // Ten clips are the fewest the scene loader accepts for walkingSounds, as the last test
        // shows.
        for (int i = 0; i < 10; ++i)
            clips_.push_back(std::make_shared<AudioClip>("step" + std::to_string(i), 1, 8000,
                                                         std::vector<std::int16_t>(400)));
        d_.engine().registerScene(0, [this](Scene& s) {
            auto& ground = s.createObject("Ground");
            // The object stays inactive while it is put together, so the controller does not
            // become active before its sources and clips are in place.
            ground.setActive(false);
            map_ = &ground.addComponent<Tilemap>();
            map_->cellSize = {2, 1};
            auto tile = std::make_shared<Tile>();
            // Only cells (0,0) and (1,0) get a tile; the tile tests rely on (0,1) staying empty.
            map_->setTile({0, 0, 0}, tile);
            map_->setTile({1, 0, 0}, tile);
            for (int i = 0; i < kSources; ++i)
                sources_.push_back(&ground.addComponent<AudioSource>());
            ground.addComponent<TileController>().walkingSounds = clips_;
            ground.setActive(true);
        });
        d_.engine().enterScene(0);
    }

    HeadlessDriver& driver() { return d_; }
    Tilemap& map() { return *map_; }
    TileController& controller() { return *map_->object().getComponent<TileController>(); }
    // Which sources are sounding, and whether each plays one of clips 6 to 9.
    int sounding() const {
        int n = 0;
        for (const AudioSource* s : sources_)
            n += s->isPlaying();
        return n;
    }
    bool onlyGrassSteps() const {
        for (const AudioSource* s : sources_) {
            // A source that has not been given a clip is skipped, so the answer is also true when
            // nothing has played yet.
            if (!s->clip()) continue;
            // A clip that is not in the list gives position 10, which the range check below
            // rejects as well.
            const auto at = std::find(clips_.begin(), clips_.end(), s->clip()) - clips_.begin();
            if (at < 6 || at > 9) return false;
        }
        return true;
    }

private:
    HeadlessDriver d_;
    std::vector<AudioClipRef> clips_;
    Tilemap* map_ = nullptr;
    std::vector<AudioSource*> sources_;
};

TEST(TileControllerFootsteps, OneStepAtTheStartThenQuietWhileSheStands) {
    Ground g;
    g.driver().runFrames(1);
    EXPECT_EQ(g.sounding(), 1);
    EXPECT_TRUE(TileController::walkingSoundInvoked);
    g.driver().runSeconds(0.3);
    EXPECT_FALSE(TileController::walkingSoundInvoked);
    // One step has moved the index on to 1; a second step in this time would have moved it
    // further.
    EXPECT_EQ(g.controller().currAudioSource, 1);
    EXPECT_TRUE(g.onlyGrassSteps());
}

TEST(TileControllerFootsteps, AStepAboutEveryFifteenHundredthsWhileSheWalks) {
    Ground g;
    // Lets the opening step run out first, so that it is not counted as walking.
    g.driver().runSeconds(0.3);
    // The flag is static and there is no Tavi in this scene, so the test sets it by hand and must
    // clear it again, or later tests would start with her walking.
    TaviController::TaviMoving = true;
    int steps = 0;
    int last = g.controller().currAudioSource;
    for (int frame = 0; frame < 120; ++frame) {
        g.driver().runFrames(1);
        // A step shows as a change of the source index, so looking after each single frame keeps
        // steps from being missed as the index goes round.
        if (g.controller().currAudioSource != last) ++steps;
        last = g.controller().currAudioSource;
    }
    // Two seconds of walking.
    EXPECT_GE(steps, 11);
    // At 0.15 seconds a step, two seconds hold about 13; the bounds leave room for steps that wait
    // for the next frame.
    EXPECT_LE(steps, 14);
    EXPECT_TRUE(g.onlyGrassSteps());

    TaviController::TaviMoving = false;
    // Longer than one step, so a step already under way ends before the index is noted. The half
    // second after it would fit three more steps, and none may come.
    g.driver().runSeconds(0.2);
    EXPECT_FALSE(TileController::walkingSoundInvoked);
    last = g.controller().currAudioSource;
    g.driver().runSeconds(0.5);
    EXPECT_EQ(g.controller().currAudioSource, last);
}

TEST(TileControllerTiles, IsThereATileAsksTheGroundMap) {
    Ground g;
    g.driver().runFrames(1);
    const Vec3 onTile = g.map().cellToWorld({1, 0, 0});
    EXPECT_TRUE(TileController::IsThereATile(onTile));
    // The same point at another depth must find the same tile: z plays no part in the lookup.
    EXPECT_TRUE(TileController::IsThereATile({onTile.x, onTile.y, 7}));
    EXPECT_FALSE(TileController::IsThereATile(g.map().cellToWorld({0, 1, 0})));
}

TEST(TileControllerTiles, NoGroundMapNoTile) {
    // No scene is entered, so there is no ground object to ask, and the call must answer false.
    HeadlessDriver d;
    EXPECT_FALSE(TileController::IsThereATile({0, 0, 0}));
}

TEST(TileControllerSceneFile, TooFewFootstepsIsALoadErrorNamingTheField) {
    Scene scene(1);
    const std::string json = R"({"objects": [{"name": "Ground", "components": [
        {"type": "TileController", "walkingSounds": ["step_0", "step_1", "step_2"]}]}]})";
    try {
        SceneFiles::loadText(json, "island.json", scene);
        // Reached only if the three clips were accepted.
        ADD_FAILURE() << "loaded";
    } catch (const SceneLoadError& e) {
        // The file, the field and the limit are checked separately, which leaves the wording
        // between them free.
        EXPECT_THAT(e.what(), HasSubstr("island.json"));
        EXPECT_THAT(e.what(), HasSubstr("TileController.walkingSounds"));
        EXPECT_THAT(e.what(), HasSubstr("at least 10"));
    }
}

} // namespace
} // namespace tavi
