// References that outlive their targets, and class-wide fields that a new
// engine puts back.

#include "platform/class_state.hpp"
#include "platform/headless_driver.hpp"
#include "platform/ref.hpp"
#include "platform/scene.hpp"

#include <gtest/gtest.h>

namespace tavi {
namespace {

struct Target : Component {};

struct Holder {
    static inline ClassField<Ref<Target>> target;
    // Static, so a value written by one test stays until something resets it; 3 is the declared
    // value.
    static inline ClassField<int> count{3};
};

class RefTest : public ::testing::Test {
protected:
    // Only scene 1 has "Thing", so entering it first gives the tests an object that loading scene
    // 2 takes away.
    void SetUp() override {
        driver.engine().registerScene(1, [](Scene& s) { s.createObject("Thing").addComponent<Target>(); });
        driver.engine().registerScene(2, [](Scene& s) { s.createObject("Other"); });
        driver.engine().enterScene(1);
        thing = driver.scene().find("Thing");
    }

    HeadlessDriver driver;
    // A plain pointer, unlike a Ref: it is not cleared when the scene goes, so don't use it after
    // that.
    SceneObject* thing = nullptr;
};

TEST_F(RefTest, AComponentsRefsGoNullWhenItIsRemovedAtTheEndOfTheFrame) {
    Ref<Target> ref = thing->getComponent<Target>();
    // Copied before the removal, to show that a copy goes null as well.
    const Ref<Target> copy = ref;
    thing->getComponent<Target>()->destroy();
    EXPECT_NE(ref.get(), nullptr) << "a removal waits for the end of the frame";
    driver.runFrames(1);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(ref);
}

TEST_F(RefTest, AClassWideRefOutlivesItsSceneAsNull) {
    Ref<SceneObject> object = thing;
    Holder::target = thing->getComponent<Target>();
    ASSERT_TRUE(Holder::target);
    driver.engine().loadScene(2);
    driver.runFrames(1);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_FALSE(Holder::target);
    // The first get() unwraps the class-wide field, the second the Ref inside it.
    EXPECT_EQ(Holder::target.get().get(), nullptr);
}

TEST(ClassFieldTest, ANewEngineRestoresTheDeclaredValue) {
    Holder::count = 9;
    {
        // Construction alone must turn the 9 back into 3.
        Engine engine;
        EXPECT_EQ(Holder::count, 3);
    }
}

} // namespace
} // namespace tavi
