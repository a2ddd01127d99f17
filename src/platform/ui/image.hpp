#pragma once
// A UI image: its sprite stretched over its rect, or flat colour without one,
// tinted by its colour. Rotation and scale come from its object.

#include "platform/render/graphic.hpp"
#include "platform/ui/ui_element.hpp"

namespace tavi {

class Image : public SpriteGraphic, public UiElement {
public:
    // Shrinks the drawn sprite to its own aspect ratio within the rect,
    // toward the pivot. The whole rect still takes the pointer.
    bool preserveAspect = false;

    // The part of rect the sprite fills.
    Rect drawnRect(const Rect& rect) const;

protected:
    void drawUi(UiPainter& painter, const Rect& rect) override;
    void passUi(UiPainter& painter, const Rect& rect) override;
    void drawAhead(UiPainter& painter, const Rect& rect) override;

private:
    // The sprite as drawn into drawn, with its pixels.
    SpriteRef shown(UiPainter& painter, const Rect& drawn) const;
};

} // namespace tavi
