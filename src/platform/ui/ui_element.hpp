#pragma once
// What UI images and text labels share beside their colour: they fill the
// rect of their object's RectTransform and may stop the pointer.

namespace tavi {

class UiPainter;
struct Rect;

class UiElement {
public:
    virtual ~UiElement() = default;

    // A press on the element's rect stops here: the UI takes it and the
    // world beneath gets nothing, even while the element is fully transparent.
    bool raycastTarget = true;

protected:
    UiElement() = default;

    friend class UiRenderer;
    // Draws the element into rect, given in its object's local units.
    virtual void drawUi(UiPainter& painter, const Rect& rect) = 0;
    // The same for a frame not drawn: only what the sprite library counts.
    virtual void passUi(UiPainter&, const Rect&) {}
    // Makes what the first drawing will need and is slow to make (art at
    // its drawn size), with a painter that draws nothing.
    virtual void drawAhead(UiPainter&, const Rect&) {}

private:
    friend class UiDrawList;
    // Set once the missing RectTransform was reported, so it is told once.
    bool reportedNoRect_ = false;
};

} // namespace tavi
