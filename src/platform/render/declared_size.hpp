#pragma once
// The size an image file says it has, read from its header without decoding
// it, so that art too large to rasterise is refused before any memory goes.

#include <optional>
#include <string_view>

namespace tavi {

// Nothing the game draws comes near it; one bitmap this size already takes 256 MB.
inline constexpr int kMaxImageSide = 8192;

struct DeclaredSize {
    double width = 0, height = 0;
};

// PNG: the header's size. SVG: the width and height of its svg elements (a
// missing, zero or relative one falls back to the viewBox's), in pixels at 96
// per inch; the largest of them when there are several. None when the file
// does not say.
std::optional<DeclaredSize> declaredPngSize(std::string_view bytes);
std::optional<DeclaredSize> declaredSvgSize(std::string_view text);

} // namespace tavi
