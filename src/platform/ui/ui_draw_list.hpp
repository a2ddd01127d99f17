#pragma once
// The UI elements of a scene in drawing order: live canvases by sorting
// order (hierarchy order between equals), within a canvas its live elements
// in hierarchy order, parents before children. A canvas below another one
// is drawn on its own, not as part of the outer one. The pointer goes to the
// last element it hits.

#include "platform/ui/rect.hpp"

#include <vector>

namespace tavi {

class Canvas;
class Scene;
class SceneObject;
class UiElement;

struct UiItem {
    Canvas* canvas;
    SceneObject* object;
    UiElement* element;
    // The element's rect in its object's local units.
    Rect rect;
};

class UiDrawList {
public:
    // Fits each live canvas to the screen on the way.
    static std::vector<UiItem> collect(Scene& scene);

private:
    static void collectBelow(Canvas& canvas, SceneObject& object, std::vector<UiItem>& out);
};

} // namespace tavi
