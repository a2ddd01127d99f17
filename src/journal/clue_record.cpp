/*
 * Numbers clues as they are found, using a running count and one stored place per clue. A place of
 * 0 means not found, so that one number serves both as the flag and as the sort key.
 */
#include "journal/clue_record.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include <algorithm>
#include <iterator>

namespace tavi::ClueRecord {

bool Seen(const std::string& clue) {
    return FoundAt(clue) > 0;
}

int FoundAt(const std::string& clue) {
    return std::max(0, GameProgressRecord::GetInt(ProgressKeys::journalSeen(clue)));
}

void MarkSeen(const std::string& clue) {
    if (clue.empty() || Seen(clue)) return;
    // With a count of 2 stored, the new clue gets place 3, and 3 becomes the count. The Seen test
    // above keeps a repeat from using up a number.
    const int place = GameProgressRecord::GetInt(ProgressKeys::kJournalCluesSeen) + 1;
    GameProgressRecord::SetInt(ProgressKeys::kJournalCluesSeen, place);
    GameProgressRecord::SetInt(ProgressKeys::journalSeen(clue), place);
    // Found once, kept: a crash a minute later must not take the page away.
    GameProgressRecord::SaveNewProgress();
}

std::vector<std::string> InOrderFound(const std::vector<std::string>& clues) {
    std::vector<std::string> found;
    std::copy_if(clues.begin(), clues.end(), std::back_inserter(found), Seen);
    std::stable_sort(found.begin(), found.end(),
                     [](const std::string& a, const std::string& b) { return FoundAt(a) < FoundAt(b); });
    return found;
}

} // namespace tavi::ClueRecord
