/*
 * Decodes UTF-8 by taking the length from the lead byte and folding in six bits from each
 * continuation byte. Malformed input uses up one byte, so decode moves forward at every step and
 * tries again at the next byte.
 */
#include "platform/ui/utf8.hpp"

namespace tavi::Utf8 {

CodePoint read(std::string_view text, std::size_t pos) {
    constexpr CodePoint kBad{U'\uFFFD', 1};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return {lead, 1};
    std::size_t length;
    char32_t value;
    char32_t least;
    if ((lead & 0xE0) == 0xC0) {
        // least is the smallest value that needs this length: C0 80 folds to 0, below 0x80, and is
        // refused.
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return kBad;
    }
    // Tested before the loop, which would otherwise read past a sequence cut short by the end of
    // the text.
    if (pos + length > text.size()) return kBad;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return kBad;
        // For E2 82 AC the value goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not text.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kBad;
    return {value, length};
}

std::u32string decode(std::string_view text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const CodePoint cp = read(text, pos);
        out.push_back(cp.value);
        pos += cp.length;
    }
    return out;
}

} // namespace tavi::Utf8
