#include "puzzles/organ/cathedral.hpp"

#include "world/camera_controller.hpp"
#include "world/tavi_controller.hpp"

#include "platform/camera.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {

namespace {
constexpr float kZoomSeconds = 1;
// The zoom holds a second after it has arrived.
constexpr float kHoldSeconds = 1;

bool atStandardZoom(const Camera& camera) {
    return camera.orthographicSize == static_cast<float>(CameraController::cameraSize.get());
}
} // namespace

void Cathedral::update() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const float d = Distance(TaviController::TavisPosition.get(), object().position());
    if (d < kNear && !cameraAnimated) {
        if (atStandardZoom(*camera)) {
            stopZoom();
            zoom_ = startSequence(ZoomOutCamera());
            return;
        }
    }
    if (cameraAnimated && d > kNear && camera->orthographicSize == kWideZoom) {
        stopZoom();
        zoom_ = startSequence(ZoomInCamera());
        return;
    }
    if (d > kNear && atStandardZoom(*camera)) cameraAnimated = false;
}

void Cathedral::stopZoom() { stopSequence(zoom_); }

// The camera rides on Tavi: its height is relative to her, its depth its own.
// The inventory bar rides on the camera, so the camera's scale follows the
// zoom and the bar keeps its size and its place at the bottom of the view.
void Cathedral::PlaceCamera(float zoom, float y) {
    Camera* camera = Camera::main();
    if (!camera) return;
    camera->orthographicSize = zoom;
    SceneObject& rig = camera->object();
    rig.setLocalPosition({0, y, rig.localPosition().z});
    const float grown = zoom / static_cast<float>(CameraController::cameraSize.get());
    rig.setLocalScale({grown, grown, 1});
}

Sequence Cathedral::ZoomOutCamera() {
    cameraAnimated = true;
    return Zoom(static_cast<float>(CameraController::cameraSize.get()), kWideZoom, 0, kRise);
}

Sequence Cathedral::ZoomInCamera() {
    cameraAnimated = false;
    return Zoom(kWideZoom, static_cast<float>(CameraController::cameraSize.get()), kRise, 0);
}

Sequence Cathedral::Zoom(float fromZoom, float toZoom, float fromY, float toY) {
    for (float t = 0; t <= kZoomSeconds + kHoldSeconds; t += Time::deltaTime()) {
        PlaceCamera(Lerp(fromZoom, toZoom, t), Lerp(fromY, toY, t));
        co_await nextFrame();
    }
    PlaceCamera(toZoom, toY);
}

namespace {
const ComponentRegistration<Cathedral> registration{"Cathedral", [](FieldList<Cathedral>& f) {
    f.add("cameraAnimated", &Cathedral::cameraAnimated);
}};
} // namespace

} // namespace tavi
