/*
 * Decides whether a text is a known progress key, which lets a misspelt key in a scene file be
 * refused on loading. catalogued looks for an exact match in the fixed list, then tries the
 * patterns, each of which has exactly one hole.
 */
#include "progress/progress_keys.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace tavi::ProgressKeys {
namespace {

// A key left out here is still accepted if a pattern covers it, as "*PickedUp" covers
// kBucketPickedUp.
constexpr std::array kFixedKeys{
    kExitScene, kFirstEmptySlot, kSpiderCaught, kTreeStonePuzzle, kBallPuzzle, kAirBoxPuzzleCompleted,
    kAirGemFound, kLeverPuzzle, kMovingIslandPuzzle, kFireUsedInCave, kOrganPuzzle, kRecordInserted,
    kSpacePuzzle, kSpaceGemFound, kSpinnerPuzzle, kFlowerPuzzle, kRosePuzzle, kBirdPuzzle, kBirdGlyphs,
    kEarthRockBroken, kEarthGemPickedUp, kGemsInsertedCorrectly, kWaterGemFound, kFireGemFound, kFoxPuzzle,
    kHammerFound, kSpiderGivenToFox, kAstronomerFinalized, kOwlFinalized, kFirePickedUp, kFoxSoulInserted,
    kOwlSoulInserted, kAstronomerSoulInserted, kRecordFound, kNumOfFoundGems, kNumberOfWateredFlowers,
    kLeverPuzzleSequence, kIslandDockedTo, kGameQuitWhileTaviInTransport, kCurrLanguage, kMuteAudio,
    kLetterRevealing, kMostRecentLetterSeen, kNumOfRevealedLetters, kLetterRevealOrder, kGrandmaDiedFirst,
    kHomeSeedPickedUp, kHomeSeedPlanted, kBucketPickedUp,
    kJournalCluesSeen,
    kSoulFoxPickedUp, kSoulOwlPickedUp, kAstronomerSoulPickedUp,
    kMusicVolume, kEffectsVolume, kTextSize, kCaptions, kReduceMotion, kFullscreen,
};

// Keys made of a fixed part and a variable one: '#' stands for a number,
// '*' for any name.
constexpr std::array kPatterns{
    "TaviXScene#", "TaviYScene#", "InventoryItem#", "ItemWasInInventory#", "*PickedUp", "Pile#Watered",
    "Vase*", "GemInserted*", "LeverPos#", "AirPuzzleBallPosX#", "AirPuzzleBallPosY#", "BirdPosX#", "BirdPosY#",
    "JournalSeen*",
};

bool isNumber(std::string_view s) {
    if (s.starts_with('-')) s.remove_prefix(1);
    // A lone minus sign is empty by now and fails. The cast matters because isdigit is undefined
    // for negative char values.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Cuts the pattern at its hole and tests the key's two ends, then what lies between.
// "Pile12Watered" against "Pile#Watered" leaves "12", a number, so it matches; "PileXWatered"
// leaves "X" and does not.
bool matches(std::string_view key, std::string_view pattern) {
    const auto hole = pattern.find_first_of("#*");
    const std::string_view before = pattern.substr(0, hole);
    const std::string_view after = pattern.substr(hole + 1);
    // The length test demands at least one character for the hole, so "TaviXScene" alone fails. It
    // also stops the two ends from overlapping in a short key, which would make the length of
    // middle wrap around.
    if (key.size() <= before.size() + after.size() || !key.starts_with(before) || !key.ends_with(after))
        return false;
    const std::string_view middle = key.substr(before.size(), key.size() - before.size() - after.size());
    return pattern[hole] == '*' || isNumber(middle);
}

} // namespace

bool catalogued(std::string_view key) {
    // Comparing with a string_view compares the texts, not the pointers.
    return std::find(kFixedKeys.begin(), kFixedKeys.end(), key) != kFixedKeys.end() ||
           std::any_of(kPatterns.begin(), kPatterns.end(), [&](const char* p) { return matches(key, p); });
}

} // namespace tavi::ProgressKeys
