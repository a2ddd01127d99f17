#pragma once
// Which clues the player has found, and in what order, kept in the progress
// store: each clue under its own key ("JournalSeen" + the clue's name)
// holding its place in the order of finding, 1 for the first. A new game
// erases them with the rest of the progress.

#include <string>
#include <vector>

namespace tavi::ClueRecord {

bool Seen(const std::string& clue);
// Its place in the order of finding; 0 while not seen.
int FoundAt(const std::string& clue);
// Records the clue as found now and saves at once; a clue already found
// keeps its place.
void MarkSeen(const std::string& clue);
// Those of the clues found so far, in the order they were found.
std::vector<std::string> InOrderFound(const std::vector<std::string>& clues);

} // namespace tavi::ClueRecord
