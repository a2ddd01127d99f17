#pragma once
// The loading scene between two others: its emblem grows while the scene
// named in MenuCanvas::sceneToLoad loads in the background (its art and
// sounds during the wait, its objects at the end). When the title menu is
// loaded for the final credits, nothing is shown.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"
#include "scenes/scene_prefetch.hpp"

#include <memory>

namespace tavi {

class Image;

class SceneLoader : public Component {
public:
    static constexpr float kEmblemSize = 180;
    static constexpr float kWaitSeconds = 0.5f;
    // What the next scene's art and sounds may take of a frame while it waits.
    static constexpr double kPrefetchMs = 3;

    Ref<SceneObject> loadAnim;
    Image* loadAnimImg = nullptr;

    Sequence LoadNewScene();
    // Loads the next scene's art and sounds a little each frame, then makes
    // its UI art at its drawn size, so the frames that build and first draw
    // it find them made.
    Sequence PrefetchNewScene();
    // Grows img's rect toward newScale, easing out (oldScale is not used).
    Sequence AnimateScale(Vec2 oldScale, Vec2 newScale, Image* img);

protected:
    void start() override;

private:
    std::unique_ptr<ScenePrefetch> ahead_;
};

} // namespace tavi
