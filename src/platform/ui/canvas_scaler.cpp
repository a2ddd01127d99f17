/*
 * Computes the scale at which the whole reference resolution fits a given screen, for Canvas to
 * apply.
 */
#include "platform/ui/canvas_scaler.hpp"

#include <algorithm>
#include "platform/scene_file/component_types.hpp"

namespace tavi {

float CanvasScaler::scaleFor(int screenWidth, int screenHeight) const {
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) return 0;
    // The tighter direction decides: 1920 x 1080 on a 1024 x 768 screen gives min(0.533, 0.711) =
    // 0.533.
    return std::min(screenWidth / referenceResolution.x, screenHeight / referenceResolution.y);
}

namespace {
const ComponentRegistration<CanvasScaler> registration{"CanvasScaler", [](FieldList<CanvasScaler>& f) {
    f.add("referenceResolution", &CanvasScaler::referenceResolution);
}};
} // namespace

} // namespace tavi
