// Scripts played on the game's own sessions: its scene files, its drawing,
// its store, and the exit status of a run.

#include "script_session.hpp"
#include "script_vocabulary.hpp"
#include "showcase_scene.hpp"

#include "platform/asset_paths.hpp"
#include "platform/render/bitmap_files.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace tavi::app {
namespace {

// Each test gets its own scratch directory and headless 320 x 240 options, then sets the script,
// scene or store it needs. Test cases run on new fixture objects, so changed options do not carry
// over to the next test.
class ScriptSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // directory. Tests within one process reuse the name, which works because TearDown removes
        // the directory first.
        dir = std::filesystem::temp_directory_path() /
              ("tavi-script-session-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        options.headless = true;
        options.screenWidth = 320;
        options.screenHeight = 240;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    std::filesystem::path dir;
    Options options;
};

TEST_F(ScriptSessionTest, PlaysOnTheGamesScenesAcrossARestartAndWritesScreenshots) {
    options.script = "walk.txt";
    SessionScriptHost host(options, std::make_shared<MemoryStore>());
    ScriptRunner runner(host);
    const std::string shot = (dir / "title.png").string();
    // The text goes straight to parseScript, so no walk.txt has to exist. K is set before the
    // restart and expected after it: a restart must keep the store.
    runner.play(parseScript("expect exists \"Main Camera\"\nset-key K int 1\nrestart\nexpect key K "
                            "== 1\nscreenshot " +
                                shot,
                            "walk.txt", ScriptVocabulary::standard()),
                firstScene(options));
    EXPECT_EQ(host.engine().activeSceneIndex(), 0);
    const LoadedImage image = loadImage(shot);
    EXPECT_EQ(image.nominalWidth, 320);
    EXPECT_EQ(image.nominalHeight, 240);
}

TEST_F(ScriptSessionTest, ARunExitsWithItsOutcome) {
    options.script = write("pass.txt", "expect scene == 0\nset-key Visits int 1\n");
    EXPECT_EQ(playScript(options), 0);
    // A fresh store in memory each run: the first run's key is not there.
    options.script = write("fail.txt", "# fails\nexpect key Visits absent\nexpect scene == 4\n");
    // Capturing starts after the passing run, so the comparison below sees the failing run's
    // output alone.
    testing::internal::CaptureStderr();
    EXPECT_EQ(playScript(options), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              *options.script + ":3: expect scene == 4\n  expected scene == 4, found scene 0\n");
    options.script = (dir / "missing.txt").string();
    EXPECT_EQ(playScript(options), 1);
}

TEST_F(ScriptSessionTest, AScriptOrHeadlessRunNeverOpensThePlayersStore) {
    options.headless = true;
    EXPECT_NE(dynamic_cast<MemoryStore*>(openStore(options).get()), nullptr);
    options.headless = false;
    options.script = "walk.txt";
    EXPECT_NE(dynamic_cast<MemoryStore*>(openStore(options).get()), nullptr);
    // A store named in the options wins even though a script is still set.
    options.store = (dir / "given.db").string();
    EXPECT_EQ(dynamic_cast<MemoryStore*>(openStore(options).get()), nullptr);
    EXPECT_TRUE(std::filesystem::exists(dir / "given.db"));
}

// A run whose first scene cannot be entered fails with the reason, rather
// than showing an empty window.
TEST_F(ScriptSessionTest, AGameThatCannotEnterItsFirstSceneSaysWhy) {
    // The roots are not part of the fixture, so they are kept here and put back after the loop for
    // later tests.
    const std::vector<std::filesystem::path> roots = AssetPaths::roots();
    const std::filesystem::path nothing = dir / "no content";
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> roots;
        int scene;
        std::string says;
    };
    const Case cases[] = {
        {"no such scene", roots, 999, "no scene with build index 999 (scenes: 0, 1, "},
        {"no content folder",
         {nothing},
         1,
         "no scene with build index 1 (no scene files in " + nothing.string() + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetPaths::setRoots(c.roots);
        options.scene = c.scene;
        GameSession session(options, std::make_shared<MemoryStore>());
        try {
            session.start();
            ADD_FAILURE() << "started";
        } catch (const std::runtime_error& e) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The first case thereby leaves the rest of the scene list open.
            EXPECT_EQ(std::string(e.what()).rfind(c.says, 0), 0u) << e.what();
        }
    }
    AssetPaths::setRoots(roots);
}

TEST_F(ScriptSessionTest, EveryRunStartsAtTheTitleUnlessAskedOtherwise) {
    EXPECT_EQ(firstScene(options), kTitleScene);
    options.script = "walk.txt";
    EXPECT_EQ(firstScene(options), kTitleScene);
    // The script is still set here, so an explicit scene wins with or without one.
    options.scene = 4;
    EXPECT_EQ(firstScene(options), 4);
}

} // namespace
} // namespace tavi::app
