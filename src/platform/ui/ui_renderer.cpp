/*
 * Walks a scene's sorted UI items and hands each element to a painter already set to that
 * element's canvas. draw paints on a device, pass makes the same walk with a painter that has
 * none, and drawAhead takes one item collected beforehand.
 */
#include "platform/ui/ui_renderer.hpp"

#include "platform/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_draw_list.hpp"
#include "platform/ui/ui_element.hpp"
#include "platform/ui/ui_painter.hpp"

namespace tavi {

void UiRenderer::draw(Scene& scene, RenderDevice& device, SpriteLibrary* sprites) {
    // Canvases are fitted to the engine's screen; the device shows that screen.
    UiPainter painter(device, static_cast<float>(Screen::height()), sprites);
    for (const UiItem& item : UiDrawList::collect(scene)) {
        // Set again for each item, since the painter remembers one canvas at a time and
        // neighbouring items may belong to different ones.
        painter.useCanvas(item.canvas->object());
        item.element->drawUi(painter, item.rect);
    }
}

void UiRenderer::pass(Scene& scene, SpriteLibrary& sprites) {
    UiPainter painter(static_cast<float>(Screen::height()), sprites);
    for (const UiItem& item : UiDrawList::collect(scene)) {
        painter.useCanvas(item.canvas->object());
        item.element->passUi(painter, item.rect);
    }
}

void UiRenderer::drawAhead(const UiItem& item, SpriteLibrary& sprites) {
    UiPainter painter(static_cast<float>(Screen::height()), sprites);
    painter.useCanvas(item.canvas->object());
    item.element->drawAhead(painter, item.rect);
}

} // namespace tavi
