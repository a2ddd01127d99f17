#pragma once
// Sprites by name from the art folders of the content roots.
//
// Every .svg and .png file under <root>/art/ (subfolders included) is a
// sprite named after its file stem: art/world/EarthGem.svg is "EarthGem".
// Stems are unique across the art folders; the same relative path in a later
// root replaces the earlier file. Optional settings per sprite come from any
// file named sprites.json in the art folders (each sprite set in one file
// only; see docs/drawing.md):
//   { "Tavi": {"ppu": 50, "pivot": [0.5, 0], "raster": 2, "grid": [4, 1]} }
// ppu: pixels per world unit of the image's own size (default 100); pivot:
// normalised, (0, 0) bottom left (default centre); raster: extra SVG raster
// factor for art shown enlarged (default 1); grid: columns and rows of equal
// frames, which become the sprites "<stem>_0", "<stem>_1", ... row by row
// from the top left, in place of the whole image.
//
// SVG is rasterised at the screen's pixel density: a sprite of ppu pixels
// per unit is rasterised at screenPixelsPerUnit / ppu x raster times its own
// size, so at the game's zoom one bitmap pixel is one screen pixel, sharp at
// any screen size and drawn without scaling. A sprite's world size is its own
// size / ppu whatever the raster scale. PNG is used at its own size.

#include "platform/asset_paths.hpp"
#include "platform/render/art_cache.hpp"
#include "platform/sprite.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavi {

class SpriteLibrary {
public:
    // Screen pixels per world unit for a camera of this orthographic size
    // on a screen this many pixels high.
    static float screenPixelsPerUnit(int screenHeight, float orthographicSize);

    // Indexes the art folders and reads their settings files; throws
    // std::runtime_error naming the file (and the sprite and field) on a
    // duplicate stem or a bad setting. The default density rasterises art of
    // the default ppu at its own size.
    explicit SpriteLibrary(float screenPixelsPerUnit = 100,
                           std::vector<std::filesystem::path> contentRoots = AssetPaths::roots());

    // The sprite, loaded on first use and cached; throws std::runtime_error
    // naming the sprite, and the file when it cannot be read.
    SpriteRef get(std::string_view name);
    bool has(std::string_view name) const { return sources_.find(name) != sources_.end(); }
    std::vector<std::string> names() const;
    float screenPixelsPerUnit() const { return screenPixelsPerUnit_; }
    // Forgets sprites nobody else holds, so their pixels can go.
    void releaseUnused();
    // The names of the sprites it holds now.
    std::vector<std::string> held() const;

    // Pixels made when a sprite is first drawn instead of when it is asked
    // for: get() then gives the sprite's frame, size, pivot and density
    // without a bitmap, and withPixels() the same sprite with one. Art a
    // visit never shows (close-ups not opened, pages not turned) is never
    // rasterised, and pixels of kLargePixels bytes or more not drawn for
    // kSizeFrames frames go until they are drawn again (smaller ones, such
    // as a blink shown every few seconds, stay: made again they would cost
    // the frame that shows them). Images whose size only decoding tells load
    // at once.
    void makePixelsWhenDrawn(bool on) { pixelsWhenDrawn_ = on; }
    // The sprite with its pixels, made now if need be: the sprite itself when
    // it has them or is not from this library. A sprite whose file cannot be
    // rasterised logs an error naming it once and stays without pixels.
    SpriteRef withPixels(const SpriteRef& sprite);
    // A quarter of a megabyte: the final island's rings, beams and glows, a
    // megabyte or less each, held 4.7 MB unseen through the ending.
    static constexpr std::size_t kLargePixels = 1u << 18;

    // Keeps rasterised art in this folder between runs (see art_cache.hpp).
    void useArtCache(std::filesystem::path folder) { artCache_.emplace(std::move(folder)); }

    // A sprite of this library drawn scale screen pixels per bitmap pixel
    // across and up (its object's scale, or art shown at another size):
    // the same sprite rasterised at that size, so it is drawn one bitmap
    // pixel to one screen pixel. Its bitmap and frame replace the sprite's
    // in a quad of the sprite's own world size. The sprite itself when it
    // is already near that size, is not an SVG of this library, would be
    // larger than kLargestRaster pixels, or when its image already has
    // kMostSizes sizes (a sprite whose scale is animated).
    SpriteRef drawnAt(const SpriteRef& sprite, Vec2 scale);
    // A frame not drawn would have drawn the sprite at this scale: the size
    // counts among its image's kMostSizes as drawnAt() counts it, nothing is
    // rasterised. So a run that draws only some frames makes the same sizes
    // as one that draws them all, and draws the same pixels.
    void passedAt(const SpriteRef& sprite, Vec2 scale);
    // What drawnAt gives, made ahead of the first drawing (while a loading
    // scene waits). The size counts among its image's kMostSizes only once
    // it is drawn, so a size made ahead and never drawn changes nothing
    // drawn later.
    SpriteRef makeAhead(const SpriteRef& sprite, Vec2 scale);
    static constexpr int kLargestRaster = 2048 * 2048;
    // The raster factor a sprite of this library's settings give (1 for
    // any other sprite): below 1, art soft enough to be rasterised coarser
    // than it is drawn.
    float rasterOf(const SpriteRef& sprite) const;
    static constexpr int kMostSizes = 16;
    // A frame is drawn (the world pass calls it). A drawn size not asked for
    // in kSizeFrames frames lets its pixels go; asked for again, it is made
    // again, and it still counts among its image's kMostSizes, so which
    // sizes are made does not change.
    void nextFrame();
    static constexpr std::uint64_t kSizeFrames = 120;
    // The pixels of a sprite this library gave (at any size) go now, as if
    // not drawn for kSizeFrames: a close-up's backdrop once it has closed.
    void letGo(const BitmapRef& pixels);
    // Past this many bytes of drawn sizes, a size not drawn in the last
    // frame goes at once, the longest undrawn first: the sizes an animated
    // scale passes through add up faster than kSizeFrames lets them go (a
    // camera's zoom passes sixteen sizes of every sprite in view at once).
    // Room still for the sixteen sizes of a pulse a third of the screen high.
    static constexpr std::size_t kSizeBytes = 12u << 20;

private:
    struct Settings {
        float ppu = 100;
        Vec2 pivot{0.5f, 0.5f};
        float raster = 1;
        int columns = 1;
        int rows = 1;
    };
    struct Image {
        std::filesystem::path relative;
        std::filesystem::path file;
        Settings settings;
        // The sprites.json that gave the settings, if any.
        std::filesystem::path settingsFile;
        // Its own size and its bitmap's, known once it is loaded.
        int nominalWidth = 0, nominalHeight = 0;
        int width = 0, height = 0;
        bool gridded() const { return settings.columns * settings.rows > 1; }
    };
    // A sprite name: its image's stem, and the frame within a grid (-1: the whole image).
    struct Source {
        std::string stem;
        int frame = -1;
    };

    void indexArt(const std::filesystem::path& art,
                  std::map<std::filesystem::path, std::filesystem::path>& settingsFiles);
    void readSettings(const std::filesystem::path& file);
    void addSource(const std::string& name, Source source);
    // Loads an image and caches every sprite cut from it.
    void load(Image& image, const std::string& stem);
    void keepSizesWithinBudget();
    SpriteRef atSize(const SpriteRef& sprite, Vec2 scale, bool drawn);
    LoadedImage rasterise(const Image& image, float scaleX, float scaleY);
    // The sprites cut from an image's bitmap of that size, by name; without
    // pixels when bitmap is null.
    std::map<std::string, SpriteRef, std::less<>> cut(const Image& image, const std::string& stem,
                                                      const BitmapRef& bitmap, int width, int height) const;
    std::map<std::string, SpriteRef, std::less<>> cut(const Image& image, const std::string& stem,
                                                      const LoadedImage& loaded) const;

    float screenPixelsPerUnit_;
    std::map<std::string, Image, std::less<>> images_;
    std::map<std::string, Source, std::less<>> sources_;
    std::map<std::string, SpriteRef, std::less<>> cache_;
    // Images rasterised at other sizes, by stem and bitmap size.
    struct Size {
        int width, height;
        auto operator<=>(const Size&) const = default;
    };
    struct Sized {
        std::map<std::string, SpriteRef, std::less<>> sprites;
        std::uint64_t lastDrawn = 0;
    };
    struct SizedImage {
        std::map<Size, Sized> live;
        // Every size made since the image was loaded.
        std::set<Size> made;
    };
    std::map<std::string, SizedImage, std::less<>> sized_;
    // The size of its image a sprite is drawn from at a scale, when not its
    // own; counted among the image's sizes made.
    struct OtherSize {
        SizedImage* sizes;
        const Image* image;
        const std::string* stem;
        Size size;
    };
    std::optional<OtherSize> otherSize(const SpriteRef& sprite, Vec2 scale, bool counted);
    bool pixelsWhenDrawn_ = false;
    // The pixels of images whose sprites were made without, by stem.
    std::map<std::string, Sized, std::less<>> pixels_;
    std::uint64_t frame_ = 0;
    std::optional<ArtCache> artCache_;
};

} // namespace tavi
