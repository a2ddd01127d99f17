/*
 * Measures and draws one line of text with two fonts. forEachRun() cuts the line into stretches of
 * a single font, and both measure() and render() build on it, so the bitmap's width and the pen
 * positions come from the same cuts. render() leaves a line without fallback letters to the
 * primary font whole; otherwise it renders each stretch and blends it into a shared bitmap.
 */
#include "platform/ui/font_stack.hpp"

#include "platform/ui/utf8.hpp"

#include <algorithm>

namespace tavi {

FontStack::FontStack(std::string_view name, int pixelSize)
    : primary_(Font::get(name, pixelSize)), fallback_(Font::get(kFallback, pixelSize)) {}

bool FontStack::providesGlyph(char32_t codePoint) const {
    return primary_->providesGlyph(codePoint) || fallback_->providesGlyph(codePoint);
}

// With ě only in the fallback, "aěb" gives three calls: "a" in the primary, "ě" in the fallback,
// "b" in the primary. An empty line gives none.
template <class Run> void FontStack::forEachRun(std::string_view utf8, Run run) const {
    const Font* current = nullptr;
    std::size_t start = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8::CodePoint cp = Utf8::read(utf8, at);
        const char32_t c = cp.value;
        // Letters neither font has stay with the primary font (its missing-glyph mark).
        const Font* font = primary_->providesGlyph(c) || !fallback_->providesGlyph(c)
                               ? primary_.get()
                               : fallback_.get();
        // The test on current skips the first letter, when there is no finished stretch to report
        // yet.
        if (font != current && current) {
            run(*current, utf8.substr(start, at - start));
            start = at;
        }
        current = font;
        // Offsets count bytes, not letters; the loop ends only because each step moves forward by
        // the length just read.
        at += cp.length;
    }
    if (current) run(*current, utf8.substr(start));
}

int FontStack::measure(std::string_view utf8) const {
    int width = 0;
    forEachRun(utf8, [&](const Font& font, std::string_view run) { width += font.measure(run); });
    return width;
}

BitmapRef FontStack::render(std::string_view utf8) const {
    bool fallbackNeeded = false;
    forEachRun(utf8, [&](const Font& font, std::string_view) {
        fallbackNeeded |= &font != primary_.get();
    });
    if (!fallbackNeeded) return primary_->render(utf8);

    auto line = std::make_shared<Bitmap>();
    line->width = measure(utf8);
    line->height = primary_->height();
    line->source =
        primary_->file() + " with " + fallback_->file() + " text \"" + std::string(utf8) + "\"";
    // Clear pixels are white too, so filtering never darkens the edges.
    line->rgba.resize(
        static_cast<std::size_t>(line->width) * static_cast<std::size_t>(line->height) * 4, 255);
    for (std::size_t i = 3; i < line->rgba.size(); i += 4)
        line->rgba[i] = 0;
    int penX = 0;
    forEachRun(utf8, [&](const Font& font, std::string_view run) {
        const BitmapRef piece = font.render(run);
        // Lines up the baselines. With ascents of 20 (primary) and 24 (fallback) dy is -4, so the
        // piece's top four rows fall outside the line and are skipped.
        const int dy = primary_->ascent() - font.ascent();
        for (int y = 0; piece && y < piece->height; ++y) {
            const int ty = y + dy;
            if (ty < 0 || ty >= line->height) continue;
            for (int x = 0; x < piece->width && penX + x < line->width; ++x) {
                const auto* src =
                    &piece->rgba[(static_cast<std::size_t>(y) * piece->width + x) * 4];
                auto* dst =
                    &line->rgba[(static_cast<std::size_t>(ty) * line->width + penX + x) * 4];
                // White over white: only the coverage adds up.
                const int a = src[3] + dst[3] * (255 - src[3]) / 255;
                dst[0] = dst[1] = dst[2] = 255;
                // Where pieces overlap, coverage 128 over 128 gives 128 + 63 = 191.
                dst[3] = static_cast<std::uint8_t>(std::min(a, 255));
            }
        }
        // Advances by the measured width, not the piece's bitmap width, to match the total from
        // measure(); this holds even when a piece failed to render.
        penX += font.measure(run);
    });
    return line;
}

} // namespace tavi
