/*
 * Wraps the engine's key-value store in static operations, so callers deal in puzzles, slots and
 * scenes while ProgressKeys supplies the key texts. Plain setters change the store without asking
 * for a flush; SaveNewProgress, StoreSceneTaviPosition and DeleteAll ask for one. The component
 * half answers pause and quit through SaveResumePoint, which ends in such a flush. The class holds
 * no progress itself: the values live in the store.
 */
#include "progress/game_progress_record.hpp"

#include "progress/progress_keys.hpp"
#include "world/tavi_controller.hpp"

#include "platform/engine.hpp"
#include "platform/scene_file/component_types.hpp"

#include <cmath>
#include <utility>
#include <vector>

namespace tavi {

namespace {
KeyValueStore& store() {
    // Looked up at each call instead of being kept, so the store is that of the engine current at
    // that moment.
    return Engine::current().store();
}

const ComponentRegistration<GameProgressRecord> registration{"GameProgressRecord"};
} // namespace

bool GameProgressRecord::PuzzleCompleted(const std::string& s) {
    return store().getInt(s) == ProgressKeys::kCompleted;
}

void GameProgressRecord::SetPuzzleAsCompleted(const std::string& s) {
    store().setInt(s, ProgressKeys::kCompleted);
}

void GameProgressRecord::SetPuzzleAsNOTCompleted(const std::string& s) {
    // Writes 0 instead of deleting the key, so the flag stays present but reads as not done.
    store().setInt(s, 0);
}

void GameProgressRecord::StoreSceneTaviPosition(int sceneNum) {
    // TavisPosition is read through without a test, so it has to be set before a scene's place is
    // stored.
    store().setFloat(ProgressKeys::taviXScene(sceneNum), TaviController::TavisPosition->x);
    store().setFloat(ProgressKeys::taviYScene(sceneNum), TaviController::TavisPosition->y);
    // Flushed after both coordinates are set, so the pair goes out together.
    store().flush();
}

// Only the x key's presence counts, as the positions have always been saved together.
std::optional<Vec2> GameProgressRecord::SavedTaviPosition(int sceneNum) {
    if (!store().hasKey(ProgressKeys::taviXScene(sceneNum))) return std::nullopt;
    const Vec2 saved{store().getFloat(ProgressKeys::taviXScene(sceneNum)),
                     store().getFloat(ProgressKeys::taviYScene(sceneNum))};
    // A place that is no number is no place.
    if (!std::isfinite(saved.x) || !std::isfinite(saved.y)) return std::nullopt;
    return saved;
}

bool GameProgressRecord::HasKey(const std::string& key) { return store().hasKey(key); }
int GameProgressRecord::GetInt(const std::string& key, int fallback) { return store().getInt(key, fallback); }
void GameProgressRecord::SetInt(const std::string& key, int value) { store().setInt(key, value); }
float GameProgressRecord::GetFloat(const std::string& key, float fallback) {
    const float value = store().getFloat(key, fallback);
    return std::isfinite(value) ? value : fallback;
}
void GameProgressRecord::SetFloat(const std::string& key, float value) { store().setFloat(key, value); }
std::string GameProgressRecord::GetText(const std::string& key, const std::string& fallback) {
    return store().getText(key, fallback);
}
void GameProgressRecord::SetText(const std::string& key, const std::string& value) { store().setText(key, value); }
void GameProgressRecord::DeleteKey(const std::string& key) { store().deleteKey(key); }
// The settings are the player's, not the game's: they outlast it.
void GameProgressRecord::DeleteAll() {
    KeyValueStore& s = store();
    std::vector<std::pair<const char*, int>> kept;
    // Copied out first because deleteAll spares nothing. Only keys that are present are kept, so a
    // setting never chosen stays absent instead of coming back as a stored 0: with just
    // MusicVolume at 40, one pair is kept and written back.
    for (const char* key : ProgressKeys::kSettingsKeys)
        if (s.hasKey(key)) kept.emplace_back(key, s.getInt(key));
    s.deleteAll();
    for (const auto& [key, value] : kept) s.setInt(key, value);
    // Flushed once the settings are back, so the wiped state is not what gets asked to be saved.
    s.flush();
}

int GameProgressRecord::GetLastOpenScene() {
    // Presence decides, not the value: a stored 0 is returned as scene 0, and only an absent key
    // gives the default.
    return store().hasKey(ProgressKeys::kExitScene) ? store().getInt(ProgressKeys::kExitScene)
                                                    : ProgressKeys::kDefaultExitScene;
}

void GameProgressRecord::SetFirstEmptySlot(int slotNum) {
    store().setInt(ProgressKeys::kFirstEmptySlot, slotNum);
}

int GameProgressRecord::GetFirstEmptySlot() {
    return store().getInt(ProgressKeys::kFirstEmptySlot);
}

void GameProgressRecord::SaveNewProgress() {
    store().flush();
}

bool GameProgressRecord::SaveFailing() {
    return store().saveFailing();
}

void GameProgressRecord::SetInventoryItem(int slotNum, int itemNo) {
    store().setInt(ProgressKeys::inventoryItem(slotNum), itemNo);
}

void GameProgressRecord::ResetInventory(int slotNum) {
    // Deleting the key is what empties a slot; getInventoryItemNum would report a stored 0 as item
    // 0.
    store().deleteKey(ProgressKeys::inventoryItem(slotNum));
}

int GameProgressRecord::getInventoryItemNum(int slotNum) {
    const std::string key = ProgressKeys::inventoryItem(slotNum);
    return store().hasKey(key) ? store().getInt(key) : ProgressKeys::kNoInventoryItem;
}

void GameProgressRecord::SaveResumePoint() {
    const int scene = Engine::current().activeSceneIndex();
    // Set before StoreSceneTaviPosition, whose flush then carries it along; in the other order the
    // scene number would wait for a later flush.
    store().setInt(ProgressKeys::kExitScene, scene);
    StoreSceneTaviPosition(scene);
}

// Both ways: going to the background and coming back.
void GameProgressRecord::onApplicationPause(bool) {
    SaveResumePoint();
}

void GameProgressRecord::onApplicationQuit() {
    SaveResumePoint();
}

} // namespace tavi
