// The notice that progress cannot be saved, as the first island carries it.

#include "progress/save_failure_notice.hpp"

#include "platform/assets.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/scene_object.hpp"
#include "platform/store.hpp"
#include "platform/ui/text.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace tavi {
namespace {

// A store whose file can be made unwritable at will.
class SwitchableStore final : public CachedStore {
public:
    bool failing = false;
    void flush() override {}
    bool saveFailing() const override { return failing; }

private:
    void onChanged(const std::string&) override {}
    void onDeletedAll() override {}
};

class SaveFailureNoticeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Assets::setSprites(
            std::make_unique<SpriteLibrary>(SpriteLibrary::screenPixelsPerUnit(720, 20)));
    }
    static void TearDownTestSuite() { Assets::setSprites(nullptr); }

    void SetUp() override {
        SceneFiles::registerAll(d.engine());
        d.engine().enterScene(1);
        d.runFrames(1);
    }

    bool shown() { return d.scene().find("SaveNotice/Notice")->activeInHierarchy(); }

    std::shared_ptr<SwitchableStore> store = std::make_shared<SwitchableStore>();
    HeadlessDriver d{[this] {
        EngineConfig c;
        c.store = store;
        return c;
    }()};
};

TEST_F(SaveFailureNoticeTest, ShowsOnceARunWhileSavingFailsThenGoes) {
    d.runSeconds(2);
    EXPECT_FALSE(shown());

    store->failing = true;
    d.runFrames(1);
    EXPECT_TRUE(shown());
    const Text* message = d.scene().find("SaveNotice/Notice/Message")->getComponent<Text>();
    EXPECT_NE(message->text.find("cannot be saved"), std::string::npos);
    EXPECT_FALSE(message->raycastTarget); // taps go on to the game
    d.runSeconds(5.9);
    EXPECT_TRUE(shown());
    d.runSeconds(0.2);
    EXPECT_FALSE(shown());

    // Once a run, in this scene or the next, however often saving fails again.
    store->failing = false;
    d.runFrames(1);
    store->failing = true;
    d.engine().enterScene(1);
    d.runSeconds(1);
    EXPECT_FALSE(shown());
}

} // namespace
} // namespace tavi
