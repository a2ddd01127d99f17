#pragma once
// The operations over the progress store that the whole game uses, and the
// component that saves the resume point (the scene and Tavi's place in it)
// whenever the application goes to the background, comes back or quits.

#include "platform/component.hpp"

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
    static void SetInventoryItem(int slotNum, int itemNo);
    static void ResetInventory(int slotNum);
    // The item code in the slot, or -1 when the slot is empty.
    static int getInventoryItemNum(int slotNum);

protected:
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    static void SaveResumePoint();
};

} // namespace tavi
