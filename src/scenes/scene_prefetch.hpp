#pragma once
// The art and sounds a scene file names, loaded ahead a little each frame
// (while the loading scene waits), so the frame that builds the scene finds
// their files read (pixels come when a sprite is first drawn). They are held until this is destroyed; the names are every
// text of the scene file and its prefabs that names a sprite or a sound,
// which may be a few more than the scene uses (an object named as a sprite).

#include "platform/audio/audio_clip.hpp"
#include "platform/sprite.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tavi {

class ScenePrefetch {
public:
    // Nothing to load when the build index has no scene file.
    explicit ScenePrefetch(int buildIndex);

    // Loads the next names until about budgetMs of this call have passed
    // (at least one). True once everything is loaded.
    bool step(double budgetMs);

private:
    void collect(const std::filesystem::path& file, int depth);

    std::vector<std::string> sprites_, clips_;
    std::set<std::string> seen_;
    std::size_t next_ = 0;
    std::vector<SpriteRef> heldSprites_;
    std::vector<std::shared_ptr<const AudioClip>> heldClips_;
};

} // namespace tavi
