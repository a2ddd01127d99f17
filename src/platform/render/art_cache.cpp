/*
 * Keeps rasterised SVG files on disk so that later loads can skip the rasterising. load hashes the
 * file's contents and the scales into an entry name, tries to read that entry, and on a miss
 * rasterises the file and writes the entry for next time. Other image formats go straight to
 * loadImage. A missing or unusable entry counts as a miss, and an entry that cannot be written
 * does not stop the load.
 */
#include "platform/render/art_cache.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace tavi {
namespace {

// Raised whenever the entry layout or the way art is rasterised changes.
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::array<char, 8> kMagic{'T', 'A', 'V', 'I', 'A', 'R', 'T', '\n'};

// Written and read as raw memory, so its 24 bytes follow the machine's byte order, and a change of
// layout needs a new kFormatVersion.
struct Header {
    std::array<char, 8> magic;
    std::uint32_t nominalWidth, nominalHeight, width, height;
};

// The 64-bit FNV-1a hash; feeding data in several add calls gives the same value as one call over
// the joined bytes.
class Fnv1a {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The path is left out, so two files with equal contents and scales share one entry, and an edited
// file gets a new name. The SDL_image version is included because another version may draw the
// same SVG differently.
std::string entryName(const std::string& bytes, float scaleX, float scaleY) {
    const SDL_version* image = IMG_Linked_Version();
    const std::uint32_t version[] = {kFormatVersion, image->major, image->minor, image->patch,
                                     std::bit_cast<std::uint32_t>(scaleX), std::bit_cast<std::uint32_t>(scaleY)};
    Fnv1a hash;
    hash.add(version, sizeof version);
    hash.add(bytes.data(), bytes.size());
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.art", static_cast<unsigned long long>(hash.value()));
    return name;
}

std::optional<LoadedImage> readEntry(const std::filesystem::path& entry, const std::filesystem::path& file) {
    std::ifstream in(entry, std::ios::binary);
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || h.magic != kMagic) return std::nullopt;
    // No entry is larger than the largest texture a renderer takes.
    constexpr std::uint32_t kLargest = 16384;
    // Checked before the resize, so a damaged header cannot ask for more than 16384 * 16384 * 4
    // bytes, 1 GiB.
    if (h.width == 0 || h.height == 0 || h.width > kLargest || h.height > kLargest) return std::nullopt;
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = static_cast<int>(h.width);
    bitmap->height = static_cast<int>(h.height);
    // Names the file asked for, since the entry may have been written for another with the same
    // contents.
    bitmap->source = file.string();
    bitmap->rgba.resize(static_cast<std::size_t>(h.width) * h.height * 4);
    if (!in.read(reinterpret_cast<char*>(bitmap->rgba.data()), static_cast<std::streamsize>(bitmap->rgba.size())))
        return std::nullopt;
    // Bytes beyond the last pixel mean the header and data disagree.
    if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
    return LoadedImage{std::move(bitmap), static_cast<int>(h.nominalWidth), static_cast<int>(h.nominalHeight)};
}

void writeEntry(const std::filesystem::path& entry, const LoadedImage& image) {
    std::error_code ec;
    std::filesystem::create_directories(entry.parent_path(), ec);
    // Written aside and renamed, so a run that stops halfway leaves no half entry.
    const std::filesystem::path partial = entry.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        const Header h{kMagic, static_cast<std::uint32_t>(image.nominalWidth),
                       static_cast<std::uint32_t>(image.nominalHeight),
                       static_cast<std::uint32_t>(image.bitmap->width),
                       static_cast<std::uint32_t>(image.bitmap->height)};
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(image.bitmap->rgba.data()),
                  static_cast<std::streamsize>(image.bitmap->rgba.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(partial, ec);
            return;
        }
    }
    std::filesystem::rename(partial, entry, ec);
    if (ec) std::filesystem::remove(partial, ec);
}


} // namespace

// An empty variable counts as unset; without either one there is no folder to offer.
std::optional<std::filesystem::path> ArtCache::userFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tavi" / "art";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "tavi" / "art";
    return std::nullopt;
}

LoadedImage ArtCache::load(const std::filesystem::path& file, float rasterScaleX, float rasterScaleY) {
    if (!isSvg(file)) return loadImage(file, rasterScaleX, rasterScaleY);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::filesystem::path entry = folder_ / entryName(bytes, rasterScaleX, rasterScaleY);
    if (auto cached = readEntry(entry, file)) return std::move(*cached);
    LoadedImage image = loadImage(file, rasterScaleX, rasterScaleY);
    writeEntry(entry, image);
    return image;
}

} // namespace tavi
