/*
 * Keeps a list of the enabled cameras and converts points between screen pixels and the world. A
 * camera joins the list when enabled and leaves it when disabled or destroyed, and main searches
 * it in that order. Both conversions go through coordinates that run from -1 to 1 across the
 * viewport, so points on the bars fall outside that range.
 */
#include "platform/camera.hpp"

#include "platform/input.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>
#include <cmath>
#include <vector>
#include "platform/scene_file/component_types.hpp"

namespace tavi {
namespace {
std::vector<Camera*>& liveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Viewport Viewport::Of(int screenWidth, int screenHeight) {
    // At least 1 pixel each way, since aspect and the conversions divide by the view's size.
    const int w = std::max(1, screenWidth);
    const int h = std::max(1, screenHeight);
    if (static_cast<float>(w) >= kNarrowestAspect * static_cast<float>(h)) return {0, 0, w, h};
    // A 600 x 800 screen gives a view 450 high (600 / 1.333) with y at 175.
    const int barred = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) / kNarrowestAspect)));
    return {0, (h - barred) / 2, w, barred};
}

Viewport Camera::viewport() { return Viewport::Of(Screen::width(), Screen::height()); }

float Camera::aspect() {
    const Viewport v = viewport();
    return static_cast<float>(v.width) / static_cast<float>(v.height);
}

Vec3 Camera::screenToWorldPoint(Vec2 screen) const {
    const Vec3 c = object().position();
    const Viewport v = viewport();
    // On a 1280 x 720 view with size 5 and the camera at the origin, pixel (960, 180) gives nx 0.5
    // and ny 0.5, so world (4.44, 2.5).
    const float nx = (screen.x - static_cast<float>(v.x)) / static_cast<float>(v.width) * 2.0f - 1.0f;
    const float ny = 1.0f - (screen.y - static_cast<float>(v.y)) / static_cast<float>(v.height) * 2.0f;
    return {c.x + nx * orthographicSize * aspect(), c.y + ny * orthographicSize, 0};
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 c = object().position();
    const Viewport v = viewport();
    const float nx = (world.x - c.x) / (orthographicSize * aspect());
    const float ny = (world.y - c.y) / orthographicSize;
    return {static_cast<float>(v.x) + (nx + 1.0f) * 0.5f * static_cast<float>(v.width),
            static_cast<float>(v.y) + (1.0f - ny) * 0.5f * static_cast<float>(v.height)};
}

Camera* Camera::main() {
    const auto& cameras = liveCameras();
    for (Camera* c : cameras)
        if (c->object().compareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

Camera::~Camera() { std::erase(liveCameras(), this); }

void Camera::onEnable() { liveCameras().push_back(this); }

void Camera::onDisable() { std::erase(liveCameras(), this); }

namespace {
const ComponentRegistration<Camera> registration{"Camera", [](FieldList<Camera>& f) {
    f.add("orthographicSize", &Camera::orthographicSize);
}};
} // namespace

} // namespace tavi
