#pragma once
// Picks the camera's zoom from the screen's shape and centres the camera on
// the character when the scene opens.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class SceneObject;

class CameraController : public Component {
public:
    // The object the camera is centred on at creation (Tavi).
    Ref<SceneObject> character;
    // Where the camera was put at creation.
    Vec3 cameraPosition;

    // The game's standard zoom on this device; other components zoom back to it.
    static constexpr int kWideZoom = 16;
    static constexpr int kNarrowZoom = 20;
    static inline ClassField<int> cameraSize{kWideZoom};
    // The zoom (orthographic size) the camera takes on a screen of this width : height.
    static int zoomFor(float aspect);

protected:
    void awake() override;
};

} // namespace tavi
