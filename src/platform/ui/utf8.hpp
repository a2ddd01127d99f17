#pragma once
// Steps through UTF-8 text by code point.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavi::Utf8 {

// Where the code point that begins at pos ends; a malformed byte counts as
// one code point of its own.
std::size_t next(std::string_view text, std::size_t pos);

// The code points of the text; a malformed byte reads as U+FFFD.
std::u32string decode(std::string_view text);

} // namespace tavi::Utf8
