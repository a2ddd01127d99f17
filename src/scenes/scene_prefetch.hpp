#pragma once
// The art and sounds a scene file names, loaded ahead a little each frame
// (while the loading scene waits), so the frame that builds the scene finds
// their files read. They are held until this is destroyed; the names are every
// text of the scene file and its prefabs that names a sprite or a sound,
// which may be a few more than the scene uses (an object named as a sprite).
// Then a copy of the scene is built, never entered, and its UI's first
// drawing made ahead an element at a time: its images rasterised at the size
// they will be drawn and its labels' fonts opened, which the frame that first
// draws the scene would otherwise do (11 ms of the title's 12).

#include "platform/audio/audio_clip.hpp"
#include "platform/scene.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/ui_draw_list.hpp"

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

    // Loads the next names, then builds the copy, then makes the next
    // elements' art, until about budgetMs of this call have passed (at least
    // one of them). True once everything is done.
    bool step(double budgetMs);

private:
    void collect(const std::filesystem::path& file, int depth);
    void buildCopy();

    std::filesystem::path file_;
    std::unique_ptr<Scene> copy_;
    std::vector<UiItem> items_;
    std::size_t nextItem_ = 0;
    bool built_ = false;

    std::vector<std::string> sprites_, clips_;
    std::set<std::string> seen_;
    std::size_t next_ = 0;
    std::vector<SpriteRef> heldSprites_;
    std::vector<std::shared_ptr<const AudioClip>> heldClips_;
};

} // namespace tavi
