// Every scene file of the game loads, and the title and loading scenes hold
// what their components will stand on.

#include "platform/camera.hpp"
#include "platform/headless_driver.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/ui/canvas.hpp"

#include <gtest/gtest.h>

namespace tavi {
namespace {

// Loads each listed scene file into a fresh engine and scene, then enters scenes 0 and 4 through a
// headless driver to look at the camera and canvases they bring. The second test registers the
// scenes before entering one, and runs a frame before it asks for the main camera.
TEST(GameSceneFilesTest, EveryOneLoads) {
    const auto files = SceneFiles::sceneFiles();
    EXPECT_TRUE(files.count(0) && files.count(4));
    for (const auto& [index, file] : files) {
        Engine engine;
        Scene scene(index);
        try {
            SceneFiles::load(file, scene);
        } catch (const std::exception& e) {
            // The failure is recorded and the loop goes on, so one run names every file that
            // throws a standard exception.
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(GameSceneFilesTest, TitleAndLoadingHaveTheMainCameraAndACanvas) {
    for (int index : {0, 4}) {
        HeadlessDriver driver;
        SceneFiles::registerAll(driver.engine());
        driver.engine().enterScene(index);
        ASSERT_EQ(driver.engine().activeSceneIndex(), index);
        driver.runFrames(1);
        ASSERT_NE(Camera::main(), nullptr) << index;
        EXPECT_TRUE(Camera::main()->object().compareTag("MainCamera")) << index;
        int canvases = 0;
        driver.scene().forEachObject(
            [&](SceneObject& o) { canvases += o.getComponent<Canvas>() ? 1 : 0; });
        EXPECT_GE(canvases, 1) << index;
    }
}

} // namespace
} // namespace tavi
