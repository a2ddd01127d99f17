#include "progress/game_progress_record.hpp"

#include "progress/progress_keys.hpp"
#include "world/tavi_controller.hpp"

#include "platform/engine.hpp"
#include "platform/scene_file/component_types.hpp"

namespace tavi {

namespace {
KeyValueStore& store() {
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
    store().setInt(s, 0);
}

void GameProgressRecord::StoreSceneTaviPosition(int sceneNum) {
    store().setFloat(ProgressKeys::taviXScene(sceneNum), TaviController::TavisPosition.x);
    store().setFloat(ProgressKeys::taviYScene(sceneNum), TaviController::TavisPosition.y);
    store().flush();
}

int GameProgressRecord::GetLastOpenScene() {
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

void GameProgressRecord::SetInventoryItem(int slotNum, int itemNo) {
    store().setInt(ProgressKeys::inventoryItem(slotNum), itemNo);
}

void GameProgressRecord::ResetInventory(int slotNum) {
    store().deleteKey(ProgressKeys::inventoryItem(slotNum));
}

int GameProgressRecord::getInventoryItemNum(int slotNum) {
    const std::string key = ProgressKeys::inventoryItem(slotNum);
    return store().hasKey(key) ? store().getInt(key) : ProgressKeys::kNoInventoryItem;
}

void GameProgressRecord::SaveResumePoint() {
    const int scene = Engine::current().activeSceneIndex();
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
