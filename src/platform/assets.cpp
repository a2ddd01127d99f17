/*
 * Loads sounds, animators, texts and the sprite library on first request and keeps them in one set
 * of caches for the whole process. Each getter looks its name up through cached(), which runs the
 * loader only on a miss. Sounds and animators are handed out as shared pointers, whose use counts
 * let releaseUnused tell what is still needed. Nothing here takes a lock.
 */
#include "platform/assets.hpp"

#include "platform/animation/animator_controller_file.hpp"
#include "platform/asset_paths.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/render/sprite_library.hpp"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace tavi::Assets {
namespace {

struct Caches {
    std::unique_ptr<SpriteLibrary> sprites;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> animators;
    std::map<std::string, std::string, std::less<>> texts;
};

Caches& caches() {
    static Caches c;
    return c;
}

std::filesystem::path located(const std::string& relative, std::string_view what) {
    if (auto file = AssetPaths::find(relative)) return *file;
    throw std::runtime_error(std::string(what) + " not found: " + relative);
}

// The loader finishes before anything is inserted, so one that throws leaves no entry and the next
// request tries again. The reference points into the map and holds until that entry is erased.
template <class Map, class Load>
const auto& cached(Map& map, std::string_view name, Load load) {
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(std::string(name), load()).first;
    return it->second;
}

} // namespace

SpriteLibrary& sprites() {
    auto& library = caches().sprites;
    if (!library) library = std::make_unique<SpriteLibrary>();
    return *library;
}

void setSprites(std::unique_ptr<SpriteLibrary> library) {
    // Animators hold the frames of the library they were read with.
    caches().animators.clear();
    caches().sprites = std::move(library);
}

std::shared_ptr<const AudioClip> clip(std::string_view name) {
    return cached(caches().clips, name, [&] {
        return AudioClip::loadWav(located("sounds/" + std::string(name) + ".wav", "sound"));
    });
}

std::shared_ptr<const AnimatorController> animator(std::string_view name) {
    return cached(caches().animators, name, [&] {
        // The has() check turns an unknown sprite into an empty SpriteRef, which the controller
        // parser reports with the field's path.
        return AnimatorControllerFile::load(located("animations/" + std::string(name) + ".json", "animation"),
                                            [](std::string_view sprite) { return sprites().has(sprite) ? sprites().get(sprite) : SpriteRef{}; });
    });
}

// Text entries are never erased, so the returned reference stays valid across releaseUnused and
// setSprites.
const std::string& text(std::string_view name) {
    return cached(caches().texts, name, [&] {
        const auto file = located("texts/" + std::string(name) + ".txt", "text file");
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error(file.string() + ": cannot be read");
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    });
}

void releaseUnused() {
    auto& c = caches();
    // A count of 1 means the cache holds the last pointer, so erasing the entry frees the clip and
    // a later request loads it again.
    std::erase_if(c.clips, [](const auto& e) { return e.second.use_count() == 1; });
    // Before the sprites: an animator let go here lets go of its frames.
    std::erase_if(c.animators, [](const auto& e) { return e.second.use_count() == 1; });
    if (c.sprites) c.sprites->releaseUnused();
}

} // namespace tavi::Assets
