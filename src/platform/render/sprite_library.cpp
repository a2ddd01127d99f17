/*
 * Turns image files into named sprites and decides how long their pixels stay in memory.
 * Construction indexes the art folders, applies the JSON settings and then registers names, in
 * that order because settings refer to indexed images and a grid decides the names. A request by
 * name loads the whole image and caches its frames, with or without a bitmap. Drawing swaps a
 * cached sprite for a variant with pixels, at its own or another size, and stamps that variant
 * with the frame counter. The per-frame step compares those stamps with the counter to drop idle
 * pixels.
 */
#include "platform/render/sprite_library.hpp"

#include "platform/log.hpp"
#include "platform/render/bitmap_files.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tavi {
namespace {

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Compares the extension without regard to case, so Gem.SVG counts as an image; the stem that
// names the sprite keeps its case.
bool isImage(const std::filesystem::path& file) {
    const std::string ext = lower(file.extension().string());
    return ext == ".svg" || ext == ".png";
}

// Used both when names are registered and when an image is cut. The two must agree, since get()
// looks up in the cache, after a load, a name that came from the registered ones.
std::string frameName(const std::string& stem, int frame) {
    return stem + "_" + std::to_string(frame);
}

} // namespace

// The orthographic size is half the visible height in world units: 1080 pixels at size 5 show 10
// units, giving 108 pixels per unit.
float SpriteLibrary::screenPixelsPerUnit(int screenHeight, float orthographicSize) {
    return static_cast<float>(screenHeight) / (2 * orthographicSize);
}

SpriteLibrary::SpriteLibrary(float screenPixelsPerUnit,
                             std::vector<std::filesystem::path> contentRoots)
    : screenPixelsPerUnit_(screenPixelsPerUnit) {
    // Written as a negated comparison so that NaN is rejected too; infinity passes the first test
    // and needs the second.
    if (!(screenPixelsPerUnit > 0) || !std::isfinite(screenPixelsPerUnit))
        throw std::invalid_argument("sprite library: screen density " +
                                    std::to_string(screenPixelsPerUnit) +
                                    " pixels per unit is not a positive number");
    // By path within art/, so a later root's file replaces an earlier one.
    std::map<std::filesystem::path, std::filesystem::path> settingsFiles;
    for (const auto& root : contentRoots)
        indexArt(root / "art", settingsFiles);
    // Waits until the last root is indexed, because a settings file in an early root may name an
    // image that only a later root holds.
    for (const auto& [relative, file] : settingsFiles)
        readSettings(file);
    for (const auto& [stem, image] : images_) {
        // A 1 x 1 grid has one frame and counts as no grid, so the sprite keeps the plain stem
        // rather than becoming "<stem>_0".
        if (!image.gridded()) {
            addSource(stem, {stem, -1});
            continue;
        }
        for (int f = 0; f < image.settings.columns * image.settings.rows; ++f)
            addSource(frameName(stem, f), {stem, f});
    }
}

void SpriteLibrary::indexArt(
    const std::filesystem::path& art,
    std::map<std::filesystem::path, std::filesystem::path>& settingsFiles) {
    std::error_code ec;
    // A content root without an art folder is skipped; the error_code overload keeps the check
    // itself from throwing when the path is missing.
    if (!std::filesystem::is_directory(art, ec)) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(art)) {
        if (!entry.is_regular_file()) continue;
        const auto relative = entry.path().lexically_relative(art);
        // A later root's settings file at the same relative path replaces the earlier one whole.
        // The two are not merged, so a sprite set only in the earlier file falls back to the
        // defaults.
        if (entry.path().filename() == "sprites.json") settingsFiles[relative] = entry.path();
        if (!isImage(entry.path())) continue;
        const std::string stem = entry.path().stem().string();
        const auto [it, added] = images_.try_emplace(stem, Image{relative, entry.path(), {}, {}});
        if (added) continue;
        // The relative path includes the extension, so Gem.svg and Gem.png in one folder clash
        // just as a/Gem.svg and b/Gem.svg do. Only an identical relative path, which has to come
        // from another root, counts as a replacement.
        if (it->second.relative != relative)
            throw std::runtime_error("sprite '" + stem + "' is both '" + it->second.file.string() +
                                     "' and '" + entry.path().string() +
                                     "': sprite names (file stems) must be unique");
        // A later content root replaces the file.
        it->second.file = entry.path();
    }
}

void SpriteLibrary::readSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    nlohmann::json all;
    try {
        // A file that cannot be opened reads as empty input, which the parser rejects, so it is
        // reported through the same error as malformed JSON.
        all = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": not valid JSON: " + e.what());
    }
    if (!all.is_object())
        throw std::runtime_error(file.string() + ": must hold an object of sprite settings");
    for (const auto& [name, fields] : all.items()) {
        const std::string where = file.string() + ": sprite '" + name + "'";
        const auto image = images_.find(name);
        if (image == images_.end()) throw std::runtime_error(where + ": no such image under art/");
        if (!fields.is_object()) throw std::runtime_error(where + ": settings must be an object");
        // A non-empty settingsFile marks an image as already configured. It catches two settings
        // files at different relative paths that both name the sprite.
        if (!image->second.settingsFile.empty())
            throw std::runtime_error(where + ": already set in '" +
                                     image->second.settingsFile.string() + "'");
        image->second.settingsFile = file;
        Settings& s = image->second.settings;
        const auto positive = [&](const nlohmann::json& v, const char* field) {
            // The type is tested first because get<float>() throws the JSON library's own
            // exception on a non-number. The comparison is made on the float, so a value too small
            // for one, such as 1e-60, becomes 0 and is refused.
            if (!v.is_number() || !(v.get<float>() > 0))
                throw std::runtime_error(where + ": field '" + field +
                                         "' must be a positive number");
            return v.get<float>();
        };
        for (const auto& [key, value] : fields.items()) {
            if (key == "ppu") {
                s.ppu = positive(value, "ppu");
            } else if (key == "raster") {
                s.raster = positive(value, "raster");
            } else if (key == "pivot") {
                if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
                    !value[1].is_number())
                    throw std::runtime_error(where + ": field 'pivot' must be two numbers [x, y]");
                s.pivot = {value[0].get<float>(), value[1].get<float>()};
            } else if (key == "grid") {
                // The size and type checks come before get<int>() and rely on short-circuiting.
                // Requiring at least 1 each way guarantees that an image is cut into at least one
                // sprite, which letGo() and nextFrame() need when they look at the first sprite of
                // an entry.
                if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
                    !value[1].is_number_integer() || value[0].get<int>() < 1 ||
                    value[1].get<int>() < 1)
                    throw std::runtime_error(
                        where +
                        ": field 'grid' must be two whole numbers [columns, rows], each 1 or more");
                s.columns = value[0].get<int>();
                s.rows = value[1].get<int>();
            } else {
                throw std::runtime_error(where + ": unknown field '" + key + "'");
            }
        }
    }
}

// Refuses a name that is already registered, so a name leads to one image. Clashes come from frame
// names: a grid Gem of two frames takes Gem_0 and Gem_1, so an image file Gem_0.svg cannot stand
// beside it.
void SpriteLibrary::addSource(const std::string& name, Source source) {
    const auto [it, added] = sources_.try_emplace(name, source);
    if (!added)
        throw std::runtime_error("sprite name '" + name + "' is both a frame of '" +
                                 images_.at(source.stem).file.string() + "' and the image '" +
                                 images_.at(it->second.stem).file.string() + "'");
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(sources_.size());
    for (const auto& [name, source] : sources_)
        out.push_back(name);
    return out;
}

// Loading one frame of a grid caches its siblings too, so asking for Gem_0 makes a following
// request for Gem_1 a plain lookup.
SpriteRef SpriteLibrary::get(std::string_view name) {
    if (const auto cached = cache_.find(name); cached != cache_.end()) return cached->second;
    const auto source = sources_.find(name);
    if (source == sources_.end())
        throw std::runtime_error("no sprite named '" + std::string{name} + "' under art/");
    const std::string stem = source->second.stem;
    try {
        load(images_.at(stem), stem);
    } catch (const std::runtime_error& e) {
        // Puts the requested name in front of the loader's message, since for a grid frame that
        // name differs from the file's.
        throw std::runtime_error("sprite '" + std::string{name} + "': " + e.what());
    }
    return cache_.at(std::string{name});
}

LoadedImage SpriteLibrary::rasterise(const Image& image, float scaleX, float scaleY) {
    return artCache_ ? artCache_->load(image.file, scaleX, scaleY) : loadImage(image.file, scaleX, scaleY);
}

void SpriteLibrary::load(Image& image, const std::string& stem) {
    const Settings& s = image.settings;
    // At 108 screen pixels per unit, a sprite with ppu 50 and raster 2 is scaled by 108 / 50 x 2 =
    // 4.32. withPixels() must use the same formula, or its bitmap would not match the frame
    // planned here.
    const float scale = screenPixelsPerUnit_ / s.ppu * s.raster;
    if (pixelsWhenDrawn_) {
        // Without a plan for the image's size, control falls through to the full load below, and
        // the sprites get their bitmap at once.
        if (const auto planned = planImage(image.file, scale)) {
            image.nominalWidth = planned->nominalWidth;
            image.nominalHeight = planned->nominalHeight;
            image.width = planned->width;
            image.height = planned->height;
            for (auto& [name, sprite] : cut(image, stem, nullptr, image.width, image.height))
                cache_.try_emplace(name, std::move(sprite));
            return;
        }
    }
    const LoadedImage loaded = rasterise(image, scale, scale);
    image.nominalWidth = loaded.nominalWidth;
    image.nominalHeight = loaded.nominalHeight;
    image.width = loaded.bitmap->width;
    image.height = loaded.bitmap->height;
    // try_emplace leaves a frame that is still cached in place. After releaseUnused() has dropped
    // only some frames of a grid, a reload fills the gaps and the sprites callers hold stay the
    // library's own, which the pointer comparisons elsewhere depend on.
    for (auto& [name, sprite] : cut(image, stem, loaded))
        cache_.try_emplace(name, std::move(sprite));
}

SpriteRef SpriteLibrary::withPixels(const SpriteRef& sprite) {
    if (!sprite || sprite->bitmap) return sprite;
    const auto ours = cache_.find(sprite->name);
    // Compares the pointer and not just the name: a sprite of the same name that is not the cached
    // object is handed back unchanged.
    if (ours == cache_.end() || ours->second != sprite) return sprite;
    const std::string& stem = sources_.find(sprite->name)->second.stem;
    auto made = pixels_.find(stem);
    if (made == pixels_.end()) {
        Image& image = images_.at(stem);
        const Settings& s = image.settings;
        const float scale = screenPixelsPerUnit_ / s.ppu * s.raster;
        Sized pixels;
        try {
            const LoadedImage loaded = rasterise(image, scale, scale);
            // The frame rectangles and pixels per unit were already given out from the planned
            // size, so a bitmap of another size would be cut in the wrong places.
            if (loaded.bitmap->width != image.width || loaded.bitmap->height != image.height)
                throw std::runtime_error("rasterised at " + std::to_string(loaded.bitmap->width) + " x " +
                                         std::to_string(loaded.bitmap->height) + " pixels, not the " +
                                         std::to_string(image.width) + " x " + std::to_string(image.height) +
                                         " its header gives");
            pixels.sprites = cut(image, stem, loaded);
        } catch (const std::runtime_error& e) {
            Log::error("sprite '" + sprite->name + "' (" + image.file.string() + "): " + e.what());
            // Drawn without pixels from now on rather than failing every frame.
            for (const auto& [name, source] : sources_)
                if (source.stem == stem) pixels.sprites.emplace(name, cache_.at(name));
        }
        made = pixels_.emplace(stem, std::move(pixels)).first;
    }
    // Stamps the whole image's entry, so drawing one frame of a grid keeps the shared bitmap for
    // its siblings as well.
    made->second.lastDrawn = frame_;
    return made->second.sprites.at(sprite->name);
}

std::map<std::string, SpriteRef, std::less<>> SpriteLibrary::cut(const Image& image, const std::string& stem,
                                                                  const LoadedImage& loaded) const {
    return cut(image, stem, loaded.bitmap, loaded.bitmap->width, loaded.bitmap->height);
}

// Splits the bitmap into columns x rows sprites that share it. Density is taken from the longer
// side, where rounding to whole pixels matters least: a 100 x 33 image at scale 1.5 may become 150
// x 50, which is 1.5 by width but about 1.515 by height.
std::map<std::string, SpriteRef, std::less<>> SpriteLibrary::cut(const Image& image, const std::string& stem,
                                                                  const BitmapRef& pixels, int width,
                                                                  int height) const {
    const Settings& s = image.settings;
    // Bitmap pixels per pixel of the image's own size: the world size stays
    // own size / ppu however finely the image was rasterised.
    const float density =
        image.nominalWidth >= image.nominalHeight
            ? static_cast<float>(width) / static_cast<float>(image.nominalWidth)
            : static_cast<float>(height) / static_cast<float>(image.nominalHeight);
    // Rounds each boundary from the full size instead of adding up a rounded frame width, so
    // neighbours meet without gap or overlap. Ten pixels in three parts give edges 0, 3, 7 and 10,
    // thus widths 3, 4 and 3.
    const auto edge = [](int size, int parts, int k) {
        return static_cast<int>(std::lround(static_cast<double>(size) * k / parts));
    };
    std::map<std::string, SpriteRef, std::less<>> out;
    for (int row = 0; row < s.rows; ++row)
        for (int column = 0; column < s.columns; ++column) {
            auto sprite = std::make_shared<Sprite>();
            const int frame = row * s.columns + column;
            sprite->name = image.gridded() ? frameName(stem, frame) : stem;
            sprite->bitmap = pixels;
            sprite->x = edge(width, s.columns, column);
            sprite->y = edge(height, s.rows, row);
            sprite->width = edge(width, s.columns, column + 1) - sprite->x;
            sprite->height = edge(height, s.rows, row + 1) - sprite->y;
            sprite->pivot = s.pivot;
            // With ppu 50 and a bitmap at twice the image's own size this is 100, so a 200 pixel
            // wide bitmap still spans 2 world units.
            sprite->pixelsPerUnit = s.ppu * density;
            out.try_emplace(sprite->name, std::move(sprite));
        }
    return out;
}

// Looks the setting up only for the cached object itself, so a variant made by drawnAt() yields 1
// like a foreign sprite.
float SpriteLibrary::rasterOf(const SpriteRef& sprite) const {
    const auto source = sprite ? sources_.find(sprite->name) : sources_.end();
    if (source == sources_.end()) return 1;
    const auto ours = cache_.find(sprite->name);
    return ours != cache_.end() && ours->second == sprite ? images_.at(source->second.stem).settings.raster : 1;
}

// Decides whether a scale needs a bitmap of its own; nullopt means the sprite's own size will do
// or must do. The returned pointers refer to map entries, which stay put while others are added
// but not once releaseUnused() drops the image's sizes.
std::optional<SpriteLibrary::OtherSize> SpriteLibrary::otherSize(const SpriteRef& sprite, Vec2 scale, bool counted) {
    // The negated comparisons turn away NaN as well as zero and negative scales.
    if (!sprite || !(scale.x > 0) || !(scale.y > 0)) return std::nullopt;
    const auto ours = cache_.find(sprite->name);
    if (ours == cache_.end() || ours->second != sprite) return std::nullopt;
    const std::string& stem = sources_.find(sprite->name)->second.stem;
    const Image& image = images_.at(stem);
    if (!isSvg(image.file) || image.gridded()) return std::nullopt;
    const Size size{static_cast<int>(std::lround(static_cast<float>(image.width) * scale.x)),
                    static_cast<int>(std::lround(static_cast<float>(image.height) * scale.y))};
    // A difference of one pixel on both sides is put down to rounding. A 200 pixel side at scale
    // 1.004 becomes 201 and keeps the existing bitmap.
    if (std::abs(size.width - image.width) <= 1 && std::abs(size.height - image.height) <= 1)
        return std::nullopt;
    if (size.width < 1 || size.height < 1 ||
        static_cast<long long>(size.width) * size.height > kLargestRaster)
        return std::nullopt;
    SizedImage& sizes = sized_[stem];
    // A size made ahead is not yet among those made: it may be one too many.
    if (!sizes.made.contains(size)) {
        // The limit stops only new sizes. One that was counted before is still served, and is
        // rasterised again if its pixels have gone.
        if (static_cast<int>(sizes.made.size()) >= kMostSizes) return std::nullopt;
        if (counted) sizes.made.insert(size);
    }
    return OtherSize{&sizes, &image, &stem, size};
}

SpriteRef SpriteLibrary::drawnAt(const SpriteRef& sprite, Vec2 scale) { return atSize(sprite, scale, true); }

SpriteRef SpriteLibrary::makeAhead(const SpriteRef& sprite, Vec2 scale) { return atSize(sprite, scale, false); }

SpriteRef SpriteLibrary::atSize(const SpriteRef& sprite, Vec2 scale, bool drawn) {
    const std::optional<OtherSize> other = otherSize(sprite, scale, drawn);
    if (!other) return withPixels(sprite);
    auto found = other->sizes->live.find(other->size);
    if (found == other->sizes->live.end()) {
        const Image& image = *other->image;
        // Rasterising scales from the image's own size, while the request is relative to its
        // bitmap. An image 100 wide with a 200 pixel bitmap, asked for at 1.5, needs 300 pixels
        // and so a factor of 3.
        const LoadedImage loaded =
            rasterise(image, static_cast<float>(other->size.width) / static_cast<float>(image.nominalWidth),
                      static_cast<float>(other->size.height) / static_cast<float>(image.nominalHeight));
        found = other->sizes->live.emplace(other->size, Sized{cut(image, *other->stem, loaded)}).first;
    }
    // Set for a new entry too, whose stamp starts at 0 and would otherwise look long undrawn at
    // the next frame step.
    found->second.lastDrawn = frame_;
    const auto variant = found->second.sprites.find(sprite->name);
    return variant == found->second.sprites.end() ? withPixels(sprite) : variant->second;
}

void SpriteLibrary::passedAt(const SpriteRef& sprite, Vec2 scale) {
    // Most art is drawn at its own size, which counts no size: told without
    // looking the sprite up (a whole frame's sprites pass every frame).
    const auto near = [](int side, float by) {
        // Uses the same one-pixel tolerance as otherSize(), so leaving early here skips no size
        // that would have been counted there.
        return std::abs(static_cast<int>(std::lround(static_cast<float>(side) * by)) - side) <= 1;
    };
    if (sprite && near(sprite->width, scale.x) && near(sprite->height, scale.y)) return;
    otherSize(sprite, scale, true);
}

std::vector<std::string> SpriteLibrary::held() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : cache_) out.push_back(name);
    return out;
}

void SpriteLibrary::releaseUnused() {
    // A use count of 1 means the cache alone holds the sprite. A variant at another size is a
    // separate object, so holding one does not keep the cached sprite.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
    // Other sizes, and pixels made when drawn, go with the last sprite of their image.
    const auto gone = [&](const auto& entry) {
        // Reads what is left in the cache, so the erase above must come first. One remaining frame
        // of a grid keeps the image's entry; once the last is gone, the count of sizes made is
        // forgotten too and starts afresh.
        return std::none_of(cache_.begin(), cache_.end(),
                            [&](const auto& kept) { return sources_.at(kept.first).stem == entry.first; });
    };
    std::erase_if(sized_, gone);
    std::erase_if(pixels_, gone);
}

// Runs after the frame counter has advanced, so the frame just finished is frame_ - 1. The total
// can stay above the budget when the sizes drawn in that frame exceed it by themselves, since
// those are not candidates.
void SpriteLibrary::keepSizesWithinBudget() {
    std::size_t bytes = 0;
    struct Idle {
        std::uint64_t lastDrawn;
        SizedImage* image;
        Size size;
    };
    std::vector<Idle> idle;
    for (auto& [stem, sizes] : sized_)
        for (const auto& [size, sized] : sizes.live) {
            bytes += static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
            // With frame_ at 10, a size stamped 9 was drawn in the last frame and stays, while one
            // stamped 8 may go.
            if (sized.lastDrawn + 1 < frame_) idle.push_back({sized.lastDrawn, &sizes, size});
        }
    if (bytes <= kSizeBytes) return;
    std::sort(idle.begin(), idle.end(), [](const Idle& a, const Idle& b) { return a.lastDrawn < b.lastDrawn; });
    for (const Idle& i : idle) {
        // Stops as soon as the total fits. Three 1024 x 1024 sizes of 4 MB each fill the 12 MB
        // exactly and are kept.
        if (bytes <= kSizeBytes) break;
        // Erases from live only. The size remains in made, so making it again uses up no further
        // place among kMostSizes.
        i.image->live.erase(i.size);
        bytes -= static_cast<std::size_t>(i.size.width) * static_cast<std::size_t>(i.size.height) * 4;
    }
}

void SpriteLibrary::letGo(const BitmapRef& pixels) {
    // An image that failed to rasterise is remembered by sprites with a null bitmap. A null
    // argument would match those entries and bring back the attempt and its log message.
    if (!pixels) return;
    // Looking at the first sprite is enough, because the frames cut from one bitmap share it.
    const auto from = [&](const auto& entry) { return entry.second.sprites.begin()->second->bitmap == pixels; };
    for (auto& [stem, sizes] : sized_)
        std::erase_if(sizes.live, from);
    std::erase_if(pixels_, from);
}

void SpriteLibrary::nextFrame() {
    ++frame_;
    keepSizesWithinBudget();
    // Every frame, not once a second: a screen's picture kept undrawn for up
    // to a second more was the peak of the game's ending.
    const auto undrawn = [&](const auto& entry) { return frame_ - entry.second.lastDrawn > kSizeFrames; };
    for (auto& [stem, sizes] : sized_)
        std::erase_if(sizes.live, undrawn);
    std::erase_if(pixels_, [&](const auto& entry) {
        const SpriteRef& any = entry.second.sprites.begin()->second;
        // An entry without a bitmap stands for a failed rasterising and is kept, so the file is
        // not tried again on the next drawing. The size tested is that of the whole bitmap, not of
        // one frame: 256 x 256 pixels at 4 bytes each just reach kLargePixels.
        return undrawn(entry) && any->bitmap && any->bitmap->rgba.size() >= kLargePixels;
    });
}

} // namespace tavi
