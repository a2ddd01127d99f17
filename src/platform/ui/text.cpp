/*
 * Lays a label's text out into rasterised lines and draws them as tinted quads. The layout is
 * cached: keyFor gathers what the bitmaps depend on, and layoutFor rebuilds only when that key
 * differs from the stored one. Both layout() and drawUi go through layoutFor, so they agree for
 * the same width. Colour, alignment and line spacing stay out of the key and are applied while
 * drawing. The text size scale is shared by all labels and reaches them through the key's pixel
 * size.
 */
#include "platform/ui/text.hpp"

#include "platform/class_state.hpp"
#include "platform/log.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/font_stack.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_wrap.hpp"
#include "platform/ui/ui_painter.hpp"
#include "platform/ui/utf8.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include "platform/scene_file/component_types.hpp"

namespace tavi {

namespace {
float textSizeScale = 1;
const ClassStateReset resetSizeScale{[] { textSizeScale = 1; }};
} // namespace

float Text::sizeScale() {
    return textSizeScale;
}

void Text::setSizeScale(float scale) {
    textSizeScale = std::clamp(scale, 0.5f, 3.0f);
}

const Text::Layout& Text::layout() {
    const auto rect = UiRectOf(object());
    // Without a rect the width is 0, which turns off both shrinking and wrapping. The returned
    // reference points into the cache, so a later rebuild replaces what it shows.
    return layoutFor(rect ? rect->width : 0);
}

Text::Key Text::keyFor(float width) const {
    const Canvas* canvas = object().getComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor : 1;
    const float basePixels = static_cast<float>(fontSize) * scale;
    // Sizes are rounded to whole pixels: font size 32 at canvas scale 1.5 gives 48, with 34 (from
    // 33.6) as the smallest. The smallest size ignores the text size scale, so at a size scale of
    // 0.5 the label starts at 24, already below it, and is not shrunk.
    return {text,  font, static_cast<int>(std::lround(basePixels * textSizeScale)),
            static_cast<int>(std::lround(basePixels * kSmallestShare)), scale, width * scale};
}

void Text::drawAhead(UiPainter&, const Rect& rect) {
    // As its drawing does, laid out before its colour is looked at.
    const Key key = keyFor(rect.width);
    try {
        // Built and dropped at once, for the sake of the faces it opens. The key is not stored, so
        // the first drawing still does its own layout.
        FontStack{key.font, key.pixelSize};
    } catch (const std::exception&) {
        // Told when it is drawn.
    }
}

const Text::Layout& Text::layoutFor(float width) {
    Key key = keyFor(width);
    if (!built_ || !(key == key_)) {
        // The key is stored before rebuild, which reads its input from key_ alone. A failed
        // rebuild counts as built too, so a bad font is logged once per key and not on each frame.
        key_ = std::move(key);
        built_ = true;
        rebuild();
    }
    return layout_;
}

namespace {
// Splits at spaces and newlines, where wrapping can break without cutting a word. The loop also
// runs with start equal to the text's size, where it measures an empty piece, and then steps past
// the end.
float widestWord(const FontStack& face, std::string_view text) {
    float widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        widest = std::max(widest, static_cast<float>(face.measure(text.substr(start, end - start))));
        start = end + 1;
    }
    return widest;
}
} // namespace

void Text::rebuild() {
    // Cleared first, so that a font that fails to open leaves no lines of the previous text
    // behind.
    layout_ = Layout{};
    layout_.pixelScale = key_.pixelScale;
    std::unique_ptr<FontStack> face;
    try {
        face = std::make_unique<FontStack>(key_.font, key_.pixelSize);
        // A word is never broken while a smaller size lets it stand whole.
        for (int size = key_.pixelSize; key_.wrapWidth > 0 && size > key_.smallestPixelSize &&
                                        widestWord(*face, key_.text) > key_.wrapWidth;) {
            // Each step takes off a sixteenth, at least one pixel, and stops at the smallest size:
            // 48, 45, 43, 41 and so on. A word still too wide there is left for WrapText to break.
            size = std::max(key_.smallestPixelSize, size - std::max(1, size / 16));
            face = std::make_unique<FontStack>(key_.font, size);
        }
    } catch (const std::exception& e) {
        Log::error("Text on '" + object().path() + "', field font: " + e.what());
        return;
    }
    for (char32_t c : Utf8::decode(key_.text)) {
        // Line breaks need no glyph, since WrapText removes them before anything is rendered.
        if (c != U'\n' && c != U'\r' && !face->providesGlyph(c)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            Log::warning("Text on '" + object().path() + "': neither " + face->primary().file() +
                         " nor " + FontStack::kFallback + " has a glyph for " + code);
            // One warning per rebuild is enough, so the search stops at the first character
            // without a glyph.
            break;
        }
    }
    const float scale = key_.pixelScale;
    layout_.lineHeight = static_cast<float>(face->height()) / scale;
    layout_.lineSkip = static_cast<float>(face->lineSkip()) / scale;
    const MeasureText measure = [&](std::string_view s) {
        return static_cast<float>(face->measure(s));
    };
    // Wrapping works in bitmap pixels, as both wrapWidth and measure do. The results are divided
    // by the scale: a line of 90 pixels at scale 1.5 is 60 units wide.
    for (auto& line : WrapText(key_.text, key_.wrapWidth, measure)) {
        Line out;
        out.width = static_cast<float>(face->measure(line)) / scale;
        out.bitmap = face->render(line);
        // Moved last, because measure and render still read the line above.
        out.text = std::move(line);
        layout_.lines.push_back(std::move(out));
    }
}

void Text::drawUi(UiPainter& painter, const Rect& rect) {
    const Layout& l = layoutFor(rect.width);
    // The layout is brought up to date even for a fully transparent label, so its first visible
    // frame finds the lines ready.
    if (l.lines.empty() || color.a <= 0) return;
    const float pitch = l.lineSkip * lineSpacing;
    // The last line adds its full height and each line before it one pitch: three lines of height
    // 20 at a pitch of 25 make 70.
    const float blockHeight = l.lineHeight + pitch * static_cast<float>(l.lines.size() - 1);
    // Relies on TextAlignment listing its values row by row in threes: MiddleRight is 5, which
    // gives row 1 and column 2. Reordering the enum would break this.
    const int row = static_cast<int>(alignment) / 3, column = static_cast<int>(alignment) % 3;
    const float top = row == 0   ? rect.y + rect.height
                      : row == 1 ? rect.center().y + blockHeight / 2
                                 : rect.y + blockHeight;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        const Line& line = l.lines[i];
        // A line without a bitmap still takes up its height, because lineTop is counted from the
        // index.
        if (!line.bitmap) continue;
        // The quad takes its size from the bitmap and not from Line::width, so that one bitmap
        // pixel stays one canvas pixel before the object's own scale.
        const float w = static_cast<float>(line.bitmap->width) / l.pixelScale;
        const float h = static_cast<float>(line.bitmap->height) / l.pixelScale;
        const float x = column == 0   ? rect.x
                        : column == 1 ? rect.center().x - w / 2
                                      : rect.x + rect.width - w;
        const float lineTop = top - pitch * static_cast<float>(i);
        painter.quad(object(), {x, lineTop - h, w, h}, color, line.bitmap);
    }
}

namespace {
const ComponentRegistration<Text> registration{"Text", [](FieldList<Text>& f) {
    // Plain members are enough here: the next layoutFor compares keys and notices a changed text,
    // font or size by itself.
    f.add("text", &Text::text)
        .add("font", &Text::font)
        .add("fontSize", &Text::fontSize)
        .add("lineSpacing", &Text::lineSpacing)
        .add("color", &Text::color)
        .add("raycastTarget", &Text::raycastTarget)
        .addEnum("alignment", &Text::alignment,
                 {{"UpperLeft", TextAlignment::UpperLeft}, {"UpperCenter", TextAlignment::UpperCenter},
                  {"UpperRight", TextAlignment::UpperRight}, {"MiddleLeft", TextAlignment::MiddleLeft},
                  {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
                  {"LowerLeft", TextAlignment::LowerLeft}, {"LowerCenter", TextAlignment::LowerCenter},
                  {"LowerRight", TextAlignment::LowerRight}});
}};
} // namespace

} // namespace tavi
