/*
 * Opens font files through SDL2_ttf and turns text into measurements and RGBA bitmaps. Font::get()
 * resolves a name to a file, then looks up that file and size in a process-wide map and opens the
 * font only on a miss. The map sits in a library object whose first use starts SDL2_ttf, so a Font
 * cannot exist before the library runs. Measuring and rendering then work on the SDL font that
 * each Font owns through its Face.
 */
#include "platform/ui/font.hpp"

#include "platform/asset_paths.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <utility>

namespace tavi {

// Sole owner of the SDL font. Copying is deleted because a second owner would close the same font
// twice.
struct Font::Face {
    explicit Face(TTF_Font* f) : font(f) {}
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() { TTF_CloseFont(font); }
    TTF_Font* font;
};

namespace {

// SDL2_ttf is started on first use, and its fonts are closed before it stops.
struct FontLibrary {
    FontLibrary() {
        if (TTF_Init() != 0)
            throw std::runtime_error(std::string("fonts: SDL2_ttf did not start: ") +
                                     TTF_GetError());
    }
    ~FontLibrary() {
        // Members are destroyed only after this body ends, so without the explicit clear the map's
        // fonts would be closed after TTF_Quit().
        fonts.clear();
        TTF_Quit();
    }
    // Keyed by resolved path and pixel size, so a name with and without its extension shares one
    // entry when both lead to the same file. Entries hold their fonts open until the library
    // object is destroyed.
    std::map<std::pair<std::string, int>, std::shared_ptr<const Font>> fonts;
};

FontLibrary& library() {
    // If the constructor throws, the static stays uninitialised and the next call tries to start
    // SDL2_ttf again.
    static FontLibrary instance;
    return instance;
}

bool hasExtension(std::string_view name) {
    return name.ends_with(".ttf") || name.ends_with(".otf");
}

std::string findFontFile(std::string_view name) {
    if (name.empty()) throw std::runtime_error("font: no font name given");
    const std::string base = "fonts/" + std::string(name);
    const std::vector<std::string> tried =
        hasExtension(name) ? std::vector<std::string>{base}
                           : std::vector<std::string>{base + ".ttf", base + ".otf"};
    for (const auto& relative : tried)
        if (auto found = AssetPaths::find(relative)) return found->string();
    std::string message = "font '" + std::string(name) + "': no file " + tried.front();
    if (tried.size() > 1) message += " or " + tried.back();
    message += " in the content folders";
    for (const auto& root : AssetPaths::roots())
        message += " " + root.string();
    throw std::runtime_error(message);
}

} // namespace

std::shared_ptr<const Font> Font::get(std::string_view name, int pixelSize) {
    FontLibrary& lib = library();
    const std::string file = findFontFile(name);
    // A miss inserts an empty entry here, which is either filled below or erased before the throw.
    auto& slot = lib.fonts[{file, pixelSize}];
    if (!slot) {
        // A size of 0 or less never reaches SDL, so the message below gives its own reason instead
        // of an unrelated SDL error.
        TTF_Font* font = pixelSize > 0 ? TTF_OpenFont(file.c_str(), pixelSize) : nullptr;
        if (!font) {
            // After this erase slot refers to nothing and must not be touched; the throw follows
            // directly.
            lib.fonts.erase({file, pixelSize});
            throw std::runtime_error("font file '" + file + "' at " + std::to_string(pixelSize) +
                                     " px could not be opened: " +
                                     (pixelSize > 0 ? TTF_GetError() : "size not above 0"));
        }
        // Font's constructor is private, which std::make_shared could not call, hence the plain
        // new.
        slot = std::shared_ptr<const Font>(new Font(std::make_unique<Face>(font), file, pixelSize));
    }
    return slot;
}

Font::Font(std::unique_ptr<Face> face, std::string file, int pixelSize)
    : face_(std::move(face)), file_(std::move(file)), pixelSize_(pixelSize) {}

Font::~Font() = default;

bool Font::providesGlyph(char32_t codePoint) const {
    return TTF_GlyphIsProvided32(face_->font, codePoint) != 0;
}

int Font::measure(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    // The view need not end in a null character, so SDL gets a terminated copy. A failed
    // measurement counts as width 0.
    if (TTF_SizeUTF8(face_->font, std::string(utf8).c_str(), &w, &h) != 0) return 0;
    return w;
}

int Font::height() const {
    return TTF_FontHeight(face_->font);
}

int Font::lineSkip() const {
    return TTF_FontLineSkip(face_->font);
}

int Font::ascent() const {
    return TTF_FontAscent(face_->font);
}

BitmapRef Font::render(std::string_view utf8) const {
    if (utf8.empty()) return nullptr;
    const std::string line(utf8);
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended(face_->font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) return nullptr;
    // RGBA32 fixes the byte order in memory as R, G, B, A on every platform, which the plain byte
    // copy below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is checked, so a failed conversion does not leak the first surface.
    SDL_FreeSurface(drawn);
    if (!rgba) return nullptr;
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = rgba->w;
    bitmap->height = rgba->h;
    bitmap->source = file_ + " text \"" + line + "\"";
    bitmap->rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const unsigned char*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    // Surface rows can be padded, so pitch may exceed width * 4. Copying row by row packs them
    // tightly: a 10 pixel wide row takes exactly 40 bytes in the bitmap.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(bitmap->rgba.data() + row * static_cast<std::size_t>(y),
                    pixels + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y),
                    row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return bitmap;
}

} // namespace tavi
