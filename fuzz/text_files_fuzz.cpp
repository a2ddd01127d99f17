// The text files of the languages on any bytes: read as the menu file and as
// a story file, and checked as each with every count the game asks for. A
// file that breaks the counts fails with a TextFileError, never worse.

#include "story/language.hpp"
#include "story/text_files.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavi;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TextFiles::ReadMenu(bytes);
    TextFiles::ReadStory(bytes);
    try {
        TextFiles::CheckMenu("menu.txt", bytes);
    } catch (const TextFileError&) {
    }
    for (std::size_t entries : {Language::kLetterCount, Language::kFoxLineCount,
                                Language::kOwlLineCount, Language::kAstronomerLineCount}) {
        try {
            TextFiles::CheckStory("story.txt", bytes, entries);
        } catch (const TextFileError&) {
        }
    }
    return 0;
}
