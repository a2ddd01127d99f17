#include "world/camera_controller.hpp"

#include "platform/camera.hpp"
#include "platform/log.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

namespace {
// Screens up to 16 : 9 (1.7777...) count as narrow.
constexpr double kNarrowBelow = 1.78;
} // namespace

// The ratio is single precision and compared widened, so the float nearest
// 1.78 (just below it) still counts as narrow.
int CameraController::zoomFor(float aspect) {
    return static_cast<double>(aspect) < kNarrowBelow ? kNarrowZoom : kWideZoom;
}

void CameraController::awake() {
    Camera* camera = object().getComponent<Camera>();
    if (!camera) {
        Log::error("CameraController on '" + object().path() + "': the object has no Camera");
        return;
    }
    const float height = 2.0f * camera->orthographicSize;
    const float width = height * Camera::aspect();
    const int zoom = zoomFor(width / height);
    camera->orthographicSize = static_cast<float>(zoom);
    if (zoom == kNarrowZoom) cameraSize = kNarrowZoom;

    if (!character) return;
    const Vec3 at = character->position();
    cameraPosition = {at.x, at.y, object().position().z};
    object().setPosition(cameraPosition);
}

namespace {
const ComponentRegistration<CameraController> registration{"CameraController", [](FieldList<CameraController>& f) {
    f.add("character", &CameraController::character);
}};
} // namespace

} // namespace tavi
