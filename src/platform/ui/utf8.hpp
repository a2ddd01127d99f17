#pragma once
// Steps through UTF-8 text by code point.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavi::Utf8 {

struct CodePoint {
    char32_t value;
    std::size_t length;
};

// The code point that begins at pos (before the end of text); a malformed
// byte is a U+FFFD of length 1.
CodePoint read(std::string_view text, std::size_t pos);

// Where the code point that begins at pos ends.
inline std::size_t next(std::string_view text, std::size_t pos) {
    return pos + read(text, pos).length;
}

// The code points of the text; a malformed byte reads as U+FFFD.
std::u32string decode(std::string_view text);

} // namespace tavi::Utf8
