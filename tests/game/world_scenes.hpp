#pragma once
// The game's own scene files, entered as the game enters them, with their
// art rasterised coarsely for the whole suite (the tests read no pixels).

#include "world/tavi_controller.hpp"

#include "platform/assets.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace tavi::test {

class WorldScenes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Assets::setSprites(std::make_unique<SpriteLibrary>(2.0f)); }
    static void TearDownTestSuite() { Assets::setSprites(nullptr); }

    WorldScenes() { SceneFiles::registerAll(d.engine()); }

    // Enters the scene and runs its first frame.
    void enter(int buildIndex) {
        d.engine().enterScene(buildIndex);
        d.runFrames(1);
    }
    SceneObject& find(const char* name) {
        SceneObject* o = d.scene().find(name);
        if (!o) throw std::runtime_error(std::string("no object ") + name);
        return *o;
    }
    TaviController& tavi() { return *TaviController::Tavi->getComponent<TaviController>(); }
    // Runs frames until the scene with that index is in, for at most seconds.
    bool runUntilScene(int buildIndex, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && d.engine().activeSceneIndex() != buildIndex; ++i)
            d.runFrames(1);
        return d.engine().activeSceneIndex() == buildIndex;
    }

    HeadlessDriver d;
};

} // namespace tavi::test
