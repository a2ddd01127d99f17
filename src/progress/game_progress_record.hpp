#pragma once
// The operations over the progress store that the whole game uses, and the
// component that saves the resume point (the scene and Tavi's place in it)
// whenever the application goes to the background, comes back or quits.

#include "platform/component.hpp"
#include "platform/math.hpp"

#include <optional>
#include <string>

namespace tavi {

class GameProgressRecord : public Component {
public:
    // Exactly 1 is done; a stored 0 or 2 is not.
    static bool PuzzleCompleted(const std::string& s);
    static void SetPuzzleAsCompleted(const std::string& s);
    static void SetPuzzleAsNOTCompleted(const std::string& s);
    // Saves TaviController::TavisPosition for that scene, then flushes.
    static void StoreSceneTaviPosition(int sceneNum);
    // The scene saved on leaving, or 1.
    static int GetLastOpenScene();
    static void SetFirstEmptySlot(int slotNum);
    static int GetFirstEmptySlot();
    static void SaveNewProgress();
    // Progress cannot be saved now (the store's file cannot be written); every
    // save tries again.
    static bool SaveFailing();
    static void SetInventoryItem(int slotNum, int itemNo);
    static void ResetInventory(int slotNum);
    // The item code in the slot, or -1 when the slot is empty.
    static int getInventoryItemNum(int slotNum);
    // Where Tavi stood when she last left that scene, if she has been there
    // and it is a place (both numbers finite).
    static std::optional<Vec2> SavedTaviPosition(int sceneNum);

    // Counters, texts and other values under catalogued keys (progress_keys.hpp).
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    // A stored value that is not finite reads as the fallback.
    static float GetFloat(const std::string& key, float fallback = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetText(const std::string& key, const std::string& fallback = "");
    static void SetText(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    // A new game: every key goes, the language and the sound included, except
    // the player's settings (ProgressKeys::kSettingsKeys); flushed at once.
    static void DeleteAll();

protected:
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    static void SaveResumePoint();
};

} // namespace tavi
