#pragma once
// Every key of the progress store. The keys are the save format: a saved
// game stays readable as long as these texts and their meanings stay.
// Keys made of a prefix and a number append the number in plain decimal
// (a minus sign for negatives, no leading zeros).
//
// A new key goes here and into the catalogue in progress_keys.cpp; scene
// files may name only catalogued keys.

#include <array>
#include <string>
#include <string_view>

namespace tavi::ProgressKeys {

// Completion flags hold integer 1; absent (or any other value) is not done.
inline constexpr int kCompleted = 1;

// The resume point and Tavi's place in each scene.
inline constexpr const char* kExitScene = "ExitScene";
// The scene Continue opens when none was saved.
inline constexpr int kDefaultExitScene = 1;
inline std::string taviXScene(int sceneIndex) {
    return "TaviXScene" + std::to_string(sceneIndex);
}
inline std::string taviYScene(int sceneIndex) {
    return "TaviYScene" + std::to_string(sceneIndex);
}

// The inventory.
inline std::string inventoryItem(int slotNum) {
    return "InventoryItem" + std::to_string(slotNum);
}
// What an empty slot answers.
inline constexpr int kNoInventoryItem = -1;
inline std::string itemWasInInventory(int itemCode) {
    return "ItemWasInInventory" + std::to_string(itemCode);
}
inline constexpr const char* kFirstEmptySlot = "FirstEmptySlot";

// A pick-up's puzzleName that is handled specially.
inline constexpr const char* kSpiderCaught = "SpiderCaught";

// Completion flags with fixed names.
inline constexpr const char* kTreeStonePuzzle = "TreeStonePuzzle";
inline constexpr const char* kBallPuzzle = "BallPuzzle";
inline constexpr const char* kAirBoxPuzzleCompleted = "AirBoxPuzzleCompleted";
inline constexpr const char* kAirGemFound = "airGemFound";
inline constexpr const char* kLeverPuzzle = "LeverPuzzle";
inline constexpr const char* kMovingIslandPuzzle = "MovingIslandPuzzle";
inline constexpr const char* kFireUsedInCave = "FireUsedInCave";
inline constexpr const char* kOrganPuzzle = "OrganPuzzle";
inline constexpr const char* kRecordInserted = "RecordInserted";
inline constexpr const char* kSpacePuzzle = "SpacePuzzle";
inline constexpr const char* kSpaceGemFound = "SpaceGemFound";
inline constexpr const char* kSpinnerPuzzle = "SpinnerPuzzle";
inline constexpr const char* kFlowerPuzzle = "FlowerPuzzle";
inline std::string pickedUp(const std::string& flowerObjectName) {
    return flowerObjectName + "PickedUp";
}
inline constexpr const char* kRosePuzzle = "RosePuzzle";
inline std::string pileWatered(int pileNumber) {
    return "Pile" + std::to_string(pileNumber) + "Watered";
}
inline constexpr const char* kBirdPuzzle = "BirdPuzzle";
inline constexpr const char* kBirdGlyphs = "BirdGlyphs";
inline constexpr const char* kEarthRockBroken = "EarthRockBroken";
inline constexpr const char* kEarthGemPickedUp = "EarthGemPickedUp";
inline constexpr const char* kGemsInsertedCorrectly = "GemsInsertedCorrectly";
inline constexpr const char* kWaterGemFound = "WaterGemFound";
inline constexpr const char* kFireGemFound = "FireGemFound";
inline constexpr const char* kFoxPuzzle = "FoxPuzzle";
inline constexpr const char* kHammerFound = "HammerFound";
inline constexpr const char* kSpiderGivenToFox = "SpiderGivenToFox";
inline constexpr const char* kAstronomerFinalized = "AstronomerFinalized";
inline constexpr const char* kOwlFinalized = "OwlFinalized";
inline constexpr const char* kFirePickedUp = "FirePickedUp";
inline constexpr const char* kFoxSoulInserted = "FoxSoulInserted";
inline constexpr const char* kOwlSoulInserted = "OwlSoulInserted";
inline constexpr const char* kAstronomerSoulInserted = "AstronomerSoulInserted";
inline constexpr const char* kRecordFound = "RecordFound";

// Counters, positions and other values; absent reads as 0, 0.0 or "" unless
// a default is given here.
inline constexpr const char* kNumOfFoundGems = "NumOfFoundGems";
inline constexpr const char* kNumberOfWateredFlowers = "NumberOfWateredFlowers";
// The sprite name of the rose in the vase of that letter.
inline std::string vase(const std::string& roseLetter) {
    return "Vase" + roseLetter;
}
// The gem in the final monument's hole for that gem.
inline std::string gemInserted(const std::string& correctGemName) {
    return "GemInserted" + correctGemName;
}
// The gem in a hole of a fake monument.
inline std::string gemInserted(int shapeNumber, int holeNumber) {
    return "GemInserted" + std::to_string(shapeNumber) + std::to_string(holeNumber);
}
inline std::string leverPos(int leverNumber) {
    return "LeverPos" + std::to_string(leverNumber);
}
inline constexpr const char* kLeverPuzzleSequence = "LeverPuzzleSequence";
inline constexpr const char* kDefaultLeverPuzzleSequence = "aaaaaaaa";
inline std::string airPuzzleBallPosX(int ballNumber) {
    return "AirPuzzleBallPosX" + std::to_string(ballNumber);
}
inline std::string airPuzzleBallPosY(int ballNumber) {
    return "AirPuzzleBallPosY" + std::to_string(ballNumber);
}
inline std::string birdPosX(int birdNumber) {
    return "BirdPosX" + std::to_string(birdNumber);
}
inline std::string birdPosY(int birdNumber) {
    return "BirdPosY" + std::to_string(birdNumber);
}
inline constexpr const char* kIslandDockedTo = "IslandDockedTo";
inline constexpr const char* kGameQuitWhileTaviInTransport = "GameQuitWhileTaviInTransport";
inline constexpr const char* kCurrLanguage = "CurrLanguage";
inline constexpr const char* kMuteAudio = "MuteAudio";
inline constexpr const char* kLetterRevealing = "LetterRevealing";
inline constexpr const char* kMostRecentLetterSeen = "MostRecentLetterSeen";
inline constexpr const char* kNumOfRevealedLetters = "NumOfRevealedLetters";
inline constexpr const char* kLetterRevealOrder = "LetterRevealOrder";
// Written on the first start: only the introduction has been revealed.
inline constexpr const char* kFirstLetterRevealOrder = "Introduction";
inline constexpr const char* kGrandmaDiedFirst = "GrandmaDiedFirst";

// The player's settings (src/settings/settings.hpp), all integers; the
// volumes in percent. A new game keeps them.
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kEffectsVolume = "EffectsVolume";
inline constexpr const char* kTextSize = "TextSize";
inline constexpr const char* kCaptions = "Captions";
inline constexpr const char* kReduceMotion = "ReduceMotion";
inline constexpr const char* kFullscreen = "Fullscreen";
inline constexpr std::array<const char*, 6> kSettingsKeys{kMusicVolume, kEffectsVolume, kTextSize,
                                                          kCaptions,    kReduceMotion,  kFullscreen};

// Keys the scenes choose for their pick-ups and drop targets.
inline constexpr const char* kHomeSeedPickedUp = "HomeSeedPickedUp";
inline constexpr const char* kHomeSeedPlanted = "HomeSeedPlanted";
inline constexpr const char* kBucketPickedUp = "BucketPickedUp";
inline constexpr const char* kSoulFoxPickedUp = "SoulFoxPickedUp";
inline constexpr const char* kSoulOwlPickedUp = "SoulOwlPickedUp";
inline constexpr const char* kAstronomerSoulPickedUp = "AstronomerSoulPickedUp";

// The clue journal: how many clues have been found, and each found clue's
// place in the order of finding, under "JournalSeen" + the clue's name.
inline constexpr const char* kJournalCluesSeen = "JournalCluesSeen";
inline std::string journalSeen(const std::string& clue) {
    return "JournalSeen" + clue;
}

// Whether the key is one of the above, fixed or made from a prefix.
bool catalogued(std::string_view key);

} // namespace tavi::ProgressKeys
