#pragma once
// The loading scene between two others: its emblem grows while the scene
// named in MenuCanvas::sceneToLoad loads in the background. When the title
// menu is loaded for the final credits, nothing is shown.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

namespace tavi {

class Image;

class SceneLoader : public Component {
public:
    static constexpr float kEmblemSize = 180;
    static constexpr float kWaitSeconds = 0.5f;

    Ref<SceneObject> loadAnim;
    Image* loadAnimImg = nullptr;

    Sequence LoadNewScene();
    // Grows img's rect toward newScale, easing out (oldScale is not used).
    Sequence AnimateScale(Vec2 oldScale, Vec2 newScale, Image* img);

protected:
    void start() override;
};

} // namespace tavi
