#pragma once
// A UI text label: UTF-8 text in a font asset, wrapped in its rect's width
// (a word too wide for it makes the label a little smaller rather than
// break) and aligned in its rect. Lines are rasterised in white at the canvas's
// pixel scale and tinted by the colour, so fading or recolouring a label
// costs no new rasterising; only a change of text, font, size, rect width
// or canvas scale does.

#include "platform/render/graphic.hpp"
#include "platform/ui/ui_element.hpp"

#include <string>
#include <vector>

namespace tavi {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic, public UiElement {
public:
    std::string text;
    // A font asset name: "DejaVuSans", "KaushanScript-Regular".
    std::string font = "DejaVuSans";
    // In UI units.
    int fontSize = 32;
    // Multiplies the font's distance between lines.
    float lineSpacing = 1;
    TextAlignment alignment = TextAlignment::UpperLeft;

    struct Line {
        std::string text;
        // In UI units.
        float width = 0;
        BitmapRef bitmap;
    };
    struct Layout {
        std::vector<Line> lines;
        // The height of one line and the font's distance between lines, in
        // UI units (before lineSpacing).
        float lineHeight = 0;
        float lineSkip = 0;
        // Bitmap pixels per UI unit.
        float pixelScale = 1;
    };
    // The player's text size: every label's font size is multiplied by it
    // (and re-wrapped). 1 until set; a new Engine puts it back.
    static float sizeScale();
    // Clamped to 0.5..3.
    static void setSizeScale(float scale);

    // The lines as they are drawn in the object's rect now. An unusable font
    // gives no lines and is reported once in the log.
    const Layout& layout();

protected:
    void drawUi(UiPainter& painter, const Rect& rect) override;
    // Opens its font at the size its first drawing asks for first (the most
    // of a label's first drawing); faces stay open for the run.
    void drawAhead(UiPainter& painter, const Rect& rect) override;

private:
    // A word wider than the rect shrinks the whole label, down to this share
    // of its font size, before it is broken.
    static constexpr float kSmallestShare = 0.7f;

    struct Key {
        std::string text, font;
        int pixelSize = 0;
        int smallestPixelSize = 0;
        float pixelScale = 0;
        float wrapWidth = 0;
        bool operator==(const Key&) const = default;
    };
    const Layout& layoutFor(float width);
    Key keyFor(float width) const;
    void rebuild();

    Key key_;
    bool built_ = false;
    Layout layout_;
};

} // namespace tavi
