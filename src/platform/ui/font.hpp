#pragma once
// A font file opened at one pixel size; SDL2_ttf shapes (HarfBuzz) and
// rasterises (FreeType) its text. One Font per file and size is shared by
// the whole process.

#include "platform/sprite.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace tavi {

class Font {
public:
    // The font asset "fonts/<name>" from the content folders; a name without
    // an extension tries ".ttf", then ".otf". Throws std::runtime_error naming
    // the file when it is missing or cannot be read.
    static std::shared_ptr<const Font> get(std::string_view name, int pixelSize);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    const std::string& file() const { return file_; }
    int pixelSize() const { return pixelSize_; }

    bool providesGlyph(char32_t codePoint) const;
    // The width of the shaped line, in pixels.
    int measure(std::string_view utf8) const;
    // The height of a rendered line, and the font's distance between the
    // tops of two lines.
    int height() const;
    int lineSkip() const;
    // From the top of a line to its baseline.
    int ascent() const;
    // The shaped line in white with its coverage as alpha; none for an empty line.
    BitmapRef render(std::string_view utf8) const;

private:
    struct Face;
    Font(std::unique_ptr<Face> face, std::string file, int pixelSize);

    std::unique_ptr<Face> face_;
    std::string file_;
    int pixelSize_;
};

} // namespace tavi
