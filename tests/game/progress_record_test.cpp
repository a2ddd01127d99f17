// The progress store's operations, the key texts that make the save format,
// and the resume point saved on pause and quit.

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "world/tavi_controller.hpp"

#include "platform/headless_driver.hpp"
#include "platform/scene.hpp"
#include "platform/store.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace tavi {
namespace {

// Remembers which keys were durable at each flush.
class FlushRecordingStore final : public CachedStore {
public:
    // One snapshot per flush, oldest first, so the last one shows what the latest flush would have
    // made durable.
    std::vector<std::map<std::string, std::string>> flushes;

    // Takes the place of the base class's flush and copies all current entries as text. Integers
    // come out plainly, so 2 becomes "2", but to_string writes 5.5f as "5.500000"; tests therefore
    // read floats from the store and look only for their keys in the snapshot.
    void flush() override {
        std::map<std::string, std::string> snapshot;
        for (const auto& [key, value] : entries())
            snapshot[key] = std::visit(
                [](const auto& v) {
                    // The branch must be chosen at compile time because to_string has no overload
                    // for strings. Both branches return std::string, as std::visit needs one
                    // result type for all alternatives.
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                        return v;
                    else
                        return std::to_string(v);
                },
                value);
        flushes.push_back(std::move(snapshot));
    }

private:
    // Single changes are deliberately not recorded, so a value set without a later flush never
    // appears in a snapshot.
    void onChanged(const std::string&) override {}
    void onDeletedAll() override {}
};

// Everything but the store keeps its default. The store is shared, so a test can still inspect it,
// or give it to another driver, after the first driver is gone.
EngineConfig over(std::shared_ptr<KeyValueStore> store) {
    EngineConfig config;
    config.store = std::move(store);
    return config;
}

// These texts are the save format: if one changed, values saved under the old text would no longer
// be found. Numbers are joined without padding or separator, so 12 gives TaviYScene12, -1 keeps
// its sign, and the pair 2 and 4 gives GemInserted24.
TEST(ProgressKeys, NumberedKeysAppendPlainDecimals) {
    struct Case {
        std::string key, expected;
    };
    const Case cases[] = {
        {ProgressKeys::taviXScene(2), "TaviXScene2"},
        {ProgressKeys::taviYScene(12), "TaviYScene12"},
        {ProgressKeys::taviXScene(-1), "TaviXScene-1"},
        {ProgressKeys::inventoryItem(3), "InventoryItem3"},
        {ProgressKeys::itemWasInInventory(0), "ItemWasInInventory0"},
        {ProgressKeys::pickedUp("RoseA"), "RoseAPickedUp"},
        {ProgressKeys::pileWatered(3), "Pile3Watered"},
        {ProgressKeys::vase("B"), "VaseB"},
        {ProgressKeys::gemInserted("EarthGem"), "GemInsertedEarthGem"},
        {ProgressKeys::gemInserted(2, 4), "GemInserted24"},
        {ProgressKeys::leverPos(7), "LeverPos7"},
        {ProgressKeys::airPuzzleBallPosX(1), "AirPuzzleBallPosX1"},
        {ProgressKeys::airPuzzleBallPosY(1), "AirPuzzleBallPosY1"},
        {ProgressKeys::birdPosX(0), "BirdPosX0"},
        {ProgressKeys::birdPosY(10), "BirdPosY10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key, c.expected);
}

TEST(GameProgressRecordStore, AFreshInstallAnswersTheDefaults) {
    // The driver looks unused but is needed, since the record's static functions work on its
    // engine's store.
    HeadlessDriver d;
    EXPECT_EQ(GameProgressRecord::GetLastOpenScene(), 1);
    EXPECT_EQ(GameProgressRecord::GetFirstEmptySlot(), 0);
    // An empty slot answers -1, because 0 is a valid item code.
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(GameProgressRecord::getInventoryItemNum(slot), -1);
    EXPECT_FALSE(GameProgressRecord::PuzzleCompleted(ProgressKeys::kTreeStonePuzzle));
}

TEST(GameProgressRecordStore, OnlyExactlyOneIsCompleted) {
    struct Case {
        const char* what;
        // Without a value nothing is written, which keeps a missing key apart from a stored 0.
        std::optional<int> stored;
        bool completed;
    };
    const Case cases[] = {
        {"absent", std::nullopt, false},
        {"0", 0, false},
        {"1", 1, true},
        {"2", 2, false},
        {"-1", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new driver for each case gives it an empty store, so no case sees the value of the one
        // before.
        HeadlessDriver d;
        if (c.stored) d.engine().store().setInt("BallPuzzle", *c.stored);
        EXPECT_EQ(GameProgressRecord::PuzzleCompleted("BallPuzzle"), c.completed);
    }
}

TEST(GameProgressRecordStore, CompletingAndUncompletingWriteOneAndZero) {
    HeadlessDriver d;
    GameProgressRecord::SetPuzzleAsCompleted("OrganPuzzle");
    EXPECT_EQ(d.engine().store().getInt("OrganPuzzle"), 1);
    EXPECT_TRUE(GameProgressRecord::PuzzleCompleted("OrganPuzzle"));
    GameProgressRecord::SetPuzzleAsNOTCompleted("OrganPuzzle");
    EXPECT_TRUE(d.engine().store().hasKey("OrganPuzzle"));
    // Uncompleting stores a zero and does not delete the key. The fallback of 7 shows the
    // difference: a missing key would answer 7 here.
    EXPECT_EQ(d.engine().store().getInt("OrganPuzzle", 7), 0);
    EXPECT_FALSE(GameProgressRecord::PuzzleCompleted("OrganPuzzle"));
}

// What marks a slot as empty is the missing key, not a value, so resetting must delete
// InventoryItem3 and not write 0 to it.
TEST(GameProgressRecordStore, AnEmptySlotDiffersFromItemCodeZero) {
    HeadlessDriver d;
    GameProgressRecord::SetInventoryItem(3, 0);
    EXPECT_EQ(GameProgressRecord::getInventoryItemNum(3), 0);
    EXPECT_EQ(GameProgressRecord::getInventoryItemNum(4), -1);
    GameProgressRecord::ResetInventory(3);
    EXPECT_FALSE(d.engine().store().hasKey("InventoryItem3"));
    EXPECT_EQ(GameProgressRecord::getInventoryItemNum(3), -1);
}

// A saved 0 must not be taken for a missing key, which would answer 1 as on a fresh install.
TEST(GameProgressRecordStore, TheLastOpenSceneIsTheSavedOneEvenWhenZero) {
    HeadlessDriver d;
    d.engine().store().setInt("ExitScene", 0);
    EXPECT_EQ(GameProgressRecord::GetLastOpenScene(), 0);
    d.engine().store().setInt("ExitScene", 5);
    EXPECT_EQ(GameProgressRecord::GetLastOpenScene(), 5);
}

// All three events must save, including the return from a pause. Each gets its own store, so the
// flush found at the end comes from that event's run.
TEST(GameProgressRecordResume, PauseResumeAndQuitSaveTheSceneAndTavisPlaceDurably) {
    enum class Event { Pause, Resume, Quit };
    for (const Event event : {Event::Pause, Event::Resume, Event::Quit}) {
        SCOPED_TRACE(static_cast<int>(event));
        auto store = std::make_shared<FlushRecordingStore>();
        HeadlessDriver d(over(store));
        d.engine().registerScene(
            2, [](Scene& s) { s.createObject("Progress").addComponent<GameProgressRecord>(); });
        d.engine().enterScene(2);
        d.runFrames(1);
        // The scene has no Tavi object, so the static position is set by hand; it is what the
        // record saves.
        TaviController::TavisPosition = {5.5f, -3.25f, 1};
        switch (event) {
        case Event::Pause:
            d.engine().applicationPause(true);
            break;
        case Event::Resume:
            d.engine().applicationPause(false);
            break;
        case Event::Quit:
            d.engine().applicationQuit();
            break;
        }
        // Stops the test here if nothing was flushed, because calling back() on an empty vector is
        // undefined.
        ASSERT_FALSE(store->flushes.empty());
        const auto& durable = store->flushes.back();
        EXPECT_EQ(durable.at("ExitScene"), "2");
        // The floats are compared in the store itself, and the snapshot then only has to show that
        // their keys were there at the last flush.
        EXPECT_EQ(store->getFloat("TaviXScene2"), 5.5f);
        EXPECT_EQ(store->getFloat("TaviYScene2"), -3.25f);
        EXPECT_TRUE(durable.contains("TaviXScene2"));
        EXPECT_TRUE(durable.contains("TaviYScene2"));
    }
}

// Two drivers run one after the other over the same store, like two starts of the game. The scene
// places Tavi at x -2, y 1, so finding her at 7, -4 after the second entry shows that the saved
// place overrides the scene's.
TEST(GameProgressRecordResume, TheNextStartPutsTaviWhereSheStood) {
    auto store = std::make_shared<MemoryStore>();
    const auto scene = [](Scene& s) {
        s.createObject("Progress").addComponent<GameProgressRecord>();
        auto& tavi = s.createObject("Tavi");
        tavi.setLocalPosition({-2, 1, 0.5f});
        // Matches the index the scene is registered under, since the resume keys carry the scene's
        // number.
        tavi.addComponent<TaviController>().sceneNum = 3;
    };
    {
        HeadlessDriver d(over(store));
        d.engine().registerScene(3, scene);
        d.engine().enterScene(3);
        d.runFrames(1);
        TaviController::Tavi->setPosition({7, -4, 0.5f});
        // Lets the controller take up the new place before quitting saves it.
        d.runFrames(1);
        d.engine().applicationQuit();
    }
    HeadlessDriver d(over(store));
    d.engine().registerScene(3, scene);
    d.engine().enterScene(3);
    // Read straight after entering, so the place must be restored before the first frame the test
    // could run.
    EXPECT_EQ(TaviController::Tavi->position(), (Vec3{7, -4, 0.5f}));
    EXPECT_EQ(GameProgressRecord::GetLastOpenScene(), 3);
}

} // namespace
} // namespace tavi
