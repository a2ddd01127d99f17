// The script parser on any text, with the game's whole vocabulary. A script
// that is not one fails with a ScriptError, never anything worse.

#include "script_parser.hpp"
#include "script_vocabulary.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavi::app;
    static const ScriptVocabulary vocabulary = ScriptVocabulary::standard();
    try {
        parseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt",
                    vocabulary);
    } catch (const ScriptError&) {
    }
    return 0;
}
