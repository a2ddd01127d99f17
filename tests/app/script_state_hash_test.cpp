// The state a run ends in: any change of a key or a transform changes the
// hash; frames that change nothing, and differences below its rounding, do not.

#include "script_state_hash.hpp"

#include "platform/headless_driver.hpp"
#include "platform/scene.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace tavi::app {
namespace {

// A door with a knob, and a few keys of each kind.
struct HashedState {
    // The scene has to be registered before it can be entered. Knob is a child of Door, which
    // gives the path case something to change by moving it under Wall.
    HashedState() {
        driver.engine().registerScene(1, [](Scene& s) {
            auto& door = s.createObject("Door");
            door.setLocalPosition({1, 2, 0});
            door.createChild("Knob").setLocalPosition({0.5f, 0, 0});
            s.createObject("Wall");
        });
        driver.engine().enterScene(1);
        store().setInt("Visits", 2);
        store().setFloat("Volume", 0.75f);
        store().setText("Name", "Tavi");
    }

    std::uint64_t hash() { return stateHash(store(), driver.engine().activeScene()); }
    KeyValueStore& store() { return driver.engine().store(); }
    // The result of find is dereferenced unchecked, so the name must be one the constructor
    // created.
    SceneObject& object(const char* name) { return *driver.scene().find(name); }

    HeadlessDriver driver;
};

// The temporary state lives until the full expression ends, so its engine is still there while the
// hash is computed.
std::uint64_t freshHash() {
    return HashedState().hash();
}

TEST(StateHashTest, StaysWhenNothingChanges) {
    // The two hashes come from separately built states, so they agree only if the hash depends on
    // content and not on addresses or earlier runs.
    const std::uint64_t fresh = freshHash();
    HashedState state;
    EXPECT_EQ(state.hash(), fresh);
    EXPECT_EQ(formatStateHash(fresh).size(), 16u);
    state.driver.runFrames(3);
    EXPECT_EQ(state.hash(), fresh);
    // The same value written again, and changes below the rounding.
    state.store().setInt("Visits", 2);
    state.object("Door").setLocalPosition({1.00001f, 2, 0});
    state.object("Knob").setLocalEulerAngles({0, 0, -0.00001f});
    EXPECT_EQ(state.hash(), fresh);
}

TEST(StateHashTest, ChangesWithEveryKeyAndTransform) {
    // Some cases isolate one property: "Seen" is added with value 0, so its mere presence must
    // count, and "Visits" keeps the number 2 but becomes a float, so only its kind differs.
    const std::pair<const char*, std::function<void(HashedState&)>> changes[] = {
        {"a new key", [](HashedState& s) { s.store().setInt("Seen", 0); }},
        {"a key deleted", [](HashedState& s) { s.store().deleteKey("Name"); }},
        {"an int's value", [](HashedState& s) { s.store().setInt("Visits", 3); }},
        {"a key's kind", [](HashedState& s) { s.store().setFloat("Visits", 2); }},
        {"a float's value", [](HashedState& s) { s.store().setFloat("Volume", 0.7501f); }},
        {"a text", [](HashedState& s) { s.store().setText("Name", "tavi"); }},
        {"a position",
         [](HashedState& s) {
             // This moves y by 0.001, a hundred times the 0.00001 that the test above expects to
             // be rounded away.
             s.object("Knob").setLocalPosition({0.5f, 0.001f, 0});
         }},
        {"a rotation",
         [](HashedState& s) {
             s.object("Door").setLocalEulerAngles({0, 0, 90});
         }},
        {"a scale",
         [](HashedState& s) {
             s.object("Wall").setLocalScale({1, -1, 1});
         }},
        {"an active flag", [](HashedState& s) { s.object("Knob").setActive(false); }},
        {"a path", [](HashedState& s) { s.object("Knob").setParent(&s.object("Wall")); }},
    };
    const std::uint64_t fresh = freshHash();
    for (const auto& [what, change] : changes) {
        // A new state for each case means every change is measured alone against the fresh hash,
        // and none can mask or undo another.
        HashedState state;
        change(state);
        EXPECT_NE(state.hash(), fresh) << what;
    }
}

} // namespace
} // namespace tavi::app
