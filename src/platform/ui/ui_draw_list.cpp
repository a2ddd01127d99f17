/*
 * Gathers the UI elements of a scene into one flat list in painting order. collect finds the live
 * canvases, sorts them, and lets collectBelow walk the tree of each one depth first. The items
 * hold raw pointers and copied rects, so a list must not be used once its objects may have gone or
 * moved.
 */
#include "platform/ui/ui_draw_list.hpp"

#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_element.hpp"

#include <algorithm>

namespace tavi {

std::vector<UiItem> UiDrawList::collect(Scene& scene) {
    std::vector<Canvas*> canvases;
    scene.forEachObject([&](SceneObject& o) {
        for (Canvas* c : o.getComponents<Canvas>())
            if (c->isActiveAndEnabled()) canvases.push_back(c);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<UiItem> out;
    for (Canvas* canvas : canvases) {
        // Called for its effect: the canvas is fitted before the rects below it are read.
        canvas->rect();
        collectBelow(*canvas, canvas->object(), out);
    }
    return out;
}

void UiDrawList::collectBelow(Canvas& canvas, SceneObject& object, std::vector<UiItem>& out) {
    // An inactive object ends the walk for everything beneath it.
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        auto* element = dynamic_cast<UiElement*>(component.get());
        if (!element || !component->isActiveAndEnabled()) continue;
        if (const auto rect = UiRectOf(object)) {
            out.push_back({&canvas, &object, element, *rect});
        } else if (!element->reportedNoRect_) {
            element->reportedNoRect_ = true;
            Log::error("UI element on '" + object.path() +
                       "' has no RectTransform; it is not drawn");
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        SceneObject& child = object.child(i);
        // A nested canvas, if live, has its own entry in canvases; descending into it would list
        // its elements twice.
        if (!child.getComponent<Canvas>()) collectBelow(canvas, child, out);
    }
}

} // namespace tavi
