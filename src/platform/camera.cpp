#include "platform/camera.hpp"

#include "platform/input.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>
#include <vector>
#include "platform/scene_file/component_types.hpp"

namespace tavi {
namespace {
std::vector<Camera*>& liveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

float Camera::aspect() {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                : 1.0f;
}

Vec3 Camera::screenToWorldPoint(Vec2 screen) const {
    const Vec3 c = object().position();
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    const float nx = screen.x / w * 2.0f - 1.0f;
    const float ny = 1.0f - screen.y / h * 2.0f;
    return {c.x + nx * orthographicSize * aspect(), c.y + ny * orthographicSize, 0};
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 c = object().position();
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    const float nx = (world.x - c.x) / (orthographicSize * aspect());
    const float ny = (world.y - c.y) / orthographicSize;
    return {(nx + 1.0f) * 0.5f * w, (1.0f - ny) * 0.5f * h};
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
