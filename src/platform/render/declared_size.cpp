/*
 * Reads an image's stated size out of its raw bytes, by text search and fixed offsets rather than
 * a decoder. For SVG, every svg tag found is asked for its width and height, each side falling
 * back to the viewBox on its own, and the results are folded into one size. Zero and negative SVG
 * sides count as not given, while NaN is carried through so that a caller's upper limit can refuse
 * it.
 */
#include "platform/render/declared_size.hpp"

#include "platform/render/svg_root.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace tavi {
namespace {

// A length in pixels; none for units relative to something (%, em, ex) or no number.
std::optional<double> pixels(std::string_view text) {
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string s(text);
    const char* begin = s.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    std::string unit(end);
    unit.erase(std::remove_if(unit.begin(), unit.end(), [](char c) { return svgBlank(c); }),
               unit.end());
    // At this scale 72pt, 6pc, 25.4mm and 1in all come to 96 pixels.
    constexpr double kDpi = 96;
    if (unit.empty() || unit == "px") return value;
    if (unit == "pt") return value * kDpi / 72;
    if (unit == "pc") return value * kDpi / 6;
    if (unit == "mm") return value * kDpi / 25.4;
    if (unit == "cm") return value * kDpi / 2.54;
    if (unit == "in") return value * kDpi;
    return std::nullopt;
}

// The viewBox's width and height.
std::optional<DeclaredSize> viewBox(std::string_view text) {
    std::string s(text);
    // strtod skips blanks but stops at a comma, so "0,0,24,24" has to become "0 0 24 24" first.
    std::replace(s.begin(), s.end(), ',', ' ');
    double v[4];
    const char* at = s.c_str();
    for (double& n : v) {
        char* end = nullptr;
        n = std::strtod(at, &end);
        if (end == at) return std::nullopt;
        at = end;
    }
    return DeclaredSize{v[2], v[3]};
}

// NaN counts as the largest of all, so that it is refused.
double larger(double a, double b) {
    // std::max(a, b) would drop a NaN in b, as every comparison with it is false; the sum keeps it
    // from either side.
    return a != a || b != b ? a + b : std::max(a, b);
}

} // namespace

std::optional<DeclaredSize> declaredPngSize(std::string_view bytes) {
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    // The 24 bytes are the signature (8), the chunk's length and type (4 each), then width and
    // height (4 each).
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<double>(v);
    };
    return DeclaredSize{be32(16), be32(20)};
}

std::optional<DeclaredSize> declaredSvgSize(std::string_view text) {
    std::optional<DeclaredSize> declared;
    for (std::size_t at = text.find("<svg"); at != std::string_view::npos;
         at = text.find("<svg", at + 4)) {
        const std::size_t start = at + 4;
        // The name must end here, so a longer one such as "<svgfoo" is passed over.
        if (start < text.size() && !svgBlank(text[start]) && text[start] != '>' && text[start] != '/')
            continue;
        const std::size_t close = text.find('>', start);
        const std::string_view tag = text.substr(
            start, close == std::string_view::npos ? std::string_view::npos : close - start);
        const std::optional<std::string_view> boxText = svgAttribute(tag, "viewBox");
        const std::optional<DeclaredSize> box = boxText ? viewBox(*boxText) : std::nullopt;
        const auto side = [&](const char* name,
                              double DeclaredSize::*fromBox) -> std::optional<double> {
            const std::optional<std::string_view> givenText = svgAttribute(tag, name);
            const std::optional<double> given = givenText ? pixels(*givenText) : std::nullopt;
            // Written as !(x <= 0) and not x > 0 so that NaN passes as given instead of falling
            // back to the viewBox.
            if (given && !(*given <= 0)) return given;
            if (box && !((*box).*fromBox <= 0)) return (*box).*fromBox;
            return std::nullopt;
        };
        const std::optional<double> w = side("width", &DeclaredSize::width);
        const std::optional<double> h = side("height", &DeclaredSize::height);
        if (!w || !h) continue;
        // The sides grow separately: 100 x 20 and 30 x 50 give 100 x 50.
        declared = declared
                       ? DeclaredSize{larger(declared->width, *w), larger(declared->height, *h)}
                       : DeclaredSize{*w, *h};
    }
    return declared;
}

} // namespace tavi
