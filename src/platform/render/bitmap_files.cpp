#include "platform/render/bitmap_files.hpp"

#include "platform/render/declared_size.hpp"
#include "platform/render/svg_root.hpp"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tavi {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error("image '" + file.string() + "': " + what);
}


std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) fail(file, "cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SDL_image reads from an SDL_RWops over bytes we hold and leaves it open.
template <class Load> SurfacePtr decode(const std::string& bytes, Load load) {
    SDL_RWops* ops = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr surface{ops ? load(ops) : nullptr};
    if (ops) SDL_RWclose(ops);
    return surface;
}

// Lets the system have the whole pages of [begin, end) back: their bytes are
// not read again.
void giveBack([[maybe_unused]] const std::uint8_t* begin, [[maybe_unused]] const std::uint8_t* end) {
#ifdef __linux__
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#endif
}

// The surface's pixels are spent afterwards.
BitmapRef toBitmap(SDL_Surface* decoded, const std::filesystem::path& file) {
    // The rasteriser already writes RGBA: a converted copy would be a third
    // copy of the pixels at once (the largest sky, 11 MB, made the peak).
    SurfacePtr converted;
    SDL_Surface* rgba = decoded;
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) fail(file, std::string{"cannot be converted: "} + SDL_GetError());
        rgba = converted.get();
    }
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = rgba->w;
    bitmap->height = rgba->h;
    bitmap->source = file.string();
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // The pixels are held once, not twice: the bitmap's pages are touched
    // only as rows arrive (no zeroing first), and the surface's rows go back
    // to the system a band at a time as they are copied. Copied whole, the
    // night sky's 11 MB were held twice at once, the game's peak.
    bitmap->rgba.reserve(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    const auto row = [&](int y) { return pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch; };
    constexpr int kBand = 64;
    for (int y = 0; y < rgba->h; ++y) {
        bitmap->rgba.insert(bitmap->rgba.end(), row(y), row(y) + rowBytes);
        if ((y + 1) % kBand == 0) giveBack(row(y + 1 - kBand), row(y + 1));
    }
    SDL_UnlockSurface(rgba);
    return bitmap;
}

} // namespace

bool isSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

LoadedImage loadImage(const std::filesystem::path& file, float rasterScale) {
    return loadImage(file, rasterScale, rasterScale);
}

namespace {

// What the header says, checked before the decoder takes any memory.
struct Checked {
    std::string bytes;
    // For SVG: the size its root element gives, as the rasteriser rounds it.
    std::optional<Vec2> ownSize;
};

Checked check(const std::filesystem::path& file, float rasterScaleX, float rasterScaleY) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) fail(file, "file not found");
    for (const float scale : {rasterScaleX, rasterScaleY})
        if (!(scale > 0) || !std::isfinite(scale))
            fail(file, "raster scale " + std::to_string(scale) + " is not a positive number");
    Checked out{readAll(file), std::nullopt};
    // Refused before decoding: the decoder would take the memory first. An SVG
    // without a size would be sized by its shapes, however far they reach.
    const std::optional<DeclaredSize> declared =
        isSvg(file) ? declaredSvgSize(out.bytes) : declaredPngSize(out.bytes);
    if (isSvg(file) && !declared) fail(file, "declares no size (width and height, or a viewBox)");
    if (declared && !(declared->width <= kMaxImageSide && declared->height <= kMaxImageSide)) {
        std::ostringstream size;
        size << declared->width << " x " << declared->height;
        fail(file, "declares a size of " + size.str() + " pixels; art may be at most " +
                       std::to_string(kMaxImageSide) + " a side");
    }
    if (isSvg(file)) out.ownSize = svgOwnSize(out.bytes);
    return out;
}

int rasterSide(int own, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(own) * scale)));
}

} // namespace

std::optional<PlannedImage> planImage(const std::filesystem::path& file, float rasterScale) {
    const Checked checked = check(file, rasterScale, rasterScale);
    if (!isSvg(file)) {
        const auto declared = declaredPngSize(checked.bytes);
        if (!declared) return std::nullopt;
        const int w = static_cast<int>(declared->width), h = static_cast<int>(declared->height);
        return PlannedImage{w, h, w, h};
    }
    if (!checked.ownSize) return std::nullopt;
    const int w = static_cast<int>(std::ceil(checked.ownSize->x));
    const int h = static_cast<int>(std::ceil(checked.ownSize->y));
    // The rasteriser keeps the image's shape: it scales by the smaller of
    // the two ratios asked for and rounds each side up, in floats.
    const float fitted = std::min(static_cast<float>(rasterSide(w, rasterScale)) / checked.ownSize->x,
                                  static_cast<float>(rasterSide(h, rasterScale)) / checked.ownSize->y);
    return PlannedImage{w, h, static_cast<int>(std::ceil(checked.ownSize->x * fitted)),
                        static_cast<int>(std::ceil(checked.ownSize->y * fitted))};
}

LoadedImage loadImage(const std::filesystem::path& file, float rasterScaleX, float rasterScaleY) {
    const Checked checked = check(file, rasterScaleX, rasterScaleY);
    const std::string& bytes = checked.bytes;
    if (!isSvg(file)) {
        SurfacePtr surface = decode(bytes, [](SDL_RWops* ops) { return IMG_Load_RW(ops, 0); });
        if (!surface) fail(file, std::string{"not a readable image: "} + IMG_GetError());
        return {toBitmap(surface.get(), file), surface->w, surface->h};
    }
    // Only when the root does not give its size is the image rasterised
    // once to learn it.
    int w = 0, h = 0;
    SurfacePtr own;
    if (checked.ownSize) {
        w = static_cast<int>(std::ceil(checked.ownSize->x));
        h = static_cast<int>(std::ceil(checked.ownSize->y));
    } else {
        own = decode(bytes, [](SDL_RWops* ops) { return IMG_LoadSVG_RW(ops); });
        if (!own || own->w <= 0 || own->h <= 0)
            fail(file, std::string{"not a readable SVG image: "} + IMG_GetError());
        w = own->w;
        h = own->h;
        if (rasterScaleX == 1 && rasterScaleY == 1) return {toBitmap(own.get(), file), w, h};
        own.reset();
    }
    const int targetW = rasterSide(w, rasterScaleX);
    const int targetH = rasterSide(h, rasterScaleY);
    SurfacePtr sized;
    if (rasterScaleX == rasterScaleY) {
        sized = decode(bytes, [&](SDL_RWops* ops) { return IMG_LoadSizedSVG_RW(ops, targetW, targetH); });
    } else if (const auto stretched = svgStretchedTo(bytes, targetW, targetH)) {
        sized = decode(*stretched, [](SDL_RWops* ops) { return IMG_LoadSVG_RW(ops); });
    } else {
        fail(file, "cannot be stretched: its root element gives no size in pixels");
    }
    if (!sized) fail(file, std::string{"cannot be rasterised: "} + IMG_GetError());
    return {toBitmap(sized.get(), file), w, h};
}

void savePng(const Bitmap& bitmap, const std::filesystem::path& file) {
    const auto expected =
        static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) * 4;
    if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.rgba.size() != expected)
        throw std::runtime_error("cannot write '" + file.string() + "': the bitmap '" +
                                 bitmap.source + "' has no valid pixels");
    // SDL only reads the pixels here; the surface does not outlive this call.
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(bitmap.rgba.data()), bitmap.width, bitmap.height, 32,
        bitmap.width * 4, SDL_PIXELFORMAT_RGBA32)};
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0)
        throw std::runtime_error("cannot write '" + file.string() + "': " + IMG_GetError());
}

} // namespace tavi
