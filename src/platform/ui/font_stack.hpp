#pragma once
// A font with a fallback for the letters it lacks. The handwriting font the
// game uses for Czech has no glyphs for several Czech letters (ě č ř ů ň ť ď
// and their capitals); those are drawn in the fallback so no letter shows
// as an empty box.

#include "platform/ui/font.hpp"

#include <memory>
#include <string_view>

namespace tavi {

class FontStack {
public:
    // The font that covers every letter the game writes.
    static constexpr const char* kFallback = "DejaVuSans";

    // The named font at the pixel size, with kFallback at the same size.
    // Throws as Font::get does.
    FontStack(std::string_view name, int pixelSize);

    const Font& primary() const { return *primary_; }
    bool providesGlyph(char32_t codePoint) const;
    int measure(std::string_view utf8) const;
    int height() const { return primary_->height(); }
    int lineSkip() const { return primary_->lineSkip(); }
    // White with coverage as alpha, on the primary font's baseline; none for an empty line.
    BitmapRef render(std::string_view utf8) const;

private:
    // Calls run(font, text) for each stretch of the line drawn by one font.
    template <class Run> void forEachRun(std::string_view utf8, Run run) const;

    std::shared_ptr<const Font> primary_;
    std::shared_ptr<const Font> fallback_;
};

} // namespace tavi
