#pragma once
// Breaks text into lines that fit a width.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavi {

using MeasureText = std::function<float(std::string_view utf8)>;

// The lines of text: a '\n' always breaks; a line that would be wider than
// maxWidth breaks at its last space that fits (the space is dropped), and a
// word wider than a whole line breaks between code points. A width not
// above 0 breaks only at '\n'. Carriage returns are dropped.
std::vector<std::string> WrapText(std::string_view text, float maxWidth,
                                  const MeasureText& measure);

} // namespace tavi
