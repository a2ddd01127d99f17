#pragma once
// The languages of the game's texts. Every text file holds one line (story
// files) or one column (the menu file) per value, in this order, so a new
// language is a new value here and a new line or column in every file.

#include <array>
#include <string_view>

namespace tavi {

enum class Languages { ENGLISH = 0, GERMAN = 1, CZECH = 2 };

inline constexpr int kLanguageCount = 3;

// The value names SwitchLanguage takes, and the names files and errors use.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageNames{"ENGLISH", "GERMAN", "CZECH"};
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageReadableNames{"English", "German", "Czech"};

} // namespace tavi
