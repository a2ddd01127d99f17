/*
 * Fits the canvas object to the screen on demand. rect() compares the screen size and the wanted
 * scale with those of the last fit, and on a difference recomputes the rect, places and scales the
 * object, then passes the change to its children. onEnable() calls it for that effect and ignores
 * the result.
 */
#include "platform/ui/canvas.hpp"

#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/rect_transform.hpp"

#include <string>
#include "platform/scene_file/component_types.hpp"

namespace tavi {

void Canvas::onEnable() {
    rect();
}

float Canvas::wantedScale() const {
    const CanvasScaler* scaler = object().getComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->scaleFor(Screen::width(), Screen::height())
                                       : scaleFactor;
}

Rect Canvas::rect() {
    const int width = Screen::width(), height = Screen::height();
    const float wanted = wantedScale();
    if (width == fittedWidth_ && height == fittedHeight_ && wanted == fittedScale_) return rect_;
    fittedWidth_ = width;
    fittedHeight_ = height;
    // Stores the wanted scale, not the corrected one, so a CanvasScaler that keeps returning 0 is
    // logged once and later calls return early.
    fittedScale_ = wanted;

    float scale = wanted;
    // The negated test also catches NaN.
    if (!(scale > 0)) {
        Log::error("Canvas on '" + object().path() + "': scale factor " + std::to_string(scale) +
                   " is not above 0 (field scaleFactor, or the CanvasScaler's "
                   "referenceResolution); using 1");
        scale = 1;
    }
    scaleFactor = scale;

    const Rect before = rect_;
    // Centred on the object's origin: a 1920 x 1080 screen at scale 2 gives {-480, -270, 960,
    // 540}.
    rect_ = {-width / (2 * scale), -height / (2 * scale), width / scale, height / scale};
    const Vec3 parentScale = object().parent() ? object().parent()->lossyScale() : Vec3{1, 1, 1};
    // Dividing by the parent's scale cancels it out of the canvas's world scale; a parent scale of
    // 0 is left out of the division.
    auto divide = [](float s, float by) { return by != 0 ? s / by : s; };
    object().setLocalScale(
        {divide(scale, parentScale.x), divide(scale, parentScale.y), divide(1, parentScale.z)});
    object().setPosition({width / 2.0f, height / 2.0f, object().position().z});
    RectTransform::childrenFollow(object(), before);
    return rect_;
}

Vec2 Canvas::screenToCanvas(Vec2 screen) {
    // Flipping y is its own inverse: at height 1080, 100 becomes 980 and canvasToScreen() turns
    // 980 back into 100.
    return {screen.x, static_cast<float>(Screen::height()) - screen.y};
}

Vec2 Canvas::canvasToScreen(Vec2 canvas) {
    return {canvas.x, static_cast<float>(Screen::height()) - canvas.y};
}

namespace {
const ComponentRegistration<Canvas> registration{"Canvas", [](FieldList<Canvas>& f) {
    f.add("scaleFactor", &Canvas::scaleFactor).add("sortingOrder", &Canvas::sortingOrder);
}};
} // namespace

} // namespace tavi
