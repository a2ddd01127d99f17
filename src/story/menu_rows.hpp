#pragma once
// The rows of the menu texts file that the game's code reads itself. Labels
// in the scenes name their rows by number (LanguageTextSelect.textNum); the
// whole table of rows is in docs/texts.md.

namespace tavi::MenuRows {

// The six credits headers, separated by commas in each language's column.
inline constexpr int kCreditsHeaders = 8;
inline constexpr int kCreditsPages = 6;
// The name blocks of credits pages 0 to 4, one row each from here; the names
// of a block are separated by commas. The last page has no names.
inline constexpr int kCreditsNames = 9;
// The settings page: its heading, then each setting's label and values.
inline constexpr int kSettings = 31;
inline constexpr int kOn = 41;
inline constexpr int kOff = 42;
// Captions of the sounds that tell something (settings/captions.hpp).
inline constexpr int kCaptionLetter = 44;
inline constexpr int kCaptionPortal = 45;
inline constexpr int kCaptionCroak = 46;
// Rows 0 to kRowCount - 1 must be in the file.
inline constexpr int kRowCount = 47;

} // namespace tavi::MenuRows
