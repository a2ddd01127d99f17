#pragma once
// A screen-space UI canvas: its rect covers the screen, and its UI units
// become screen pixels through the scale factor. The canvas places its own
// object (centre of the screen, scaled by the factor), so UI objects below it
// have world points in canvas pixels: origin at the lower left, y up.
//
// A canvas draws and takes the pointer while it is enabled on an active
// object. Its object carries no RectTransform of its own.

#include "platform/component.hpp"
#include "platform/ui/rect.hpp"

namespace tavi {

class Canvas : public Component {
public:
    // UI units to screen pixels. A CanvasScaler on the same object sets it.
    float scaleFactor = 1;
    // A higher order draws over a lower one and takes the pointer first;
    // equal orders go by hierarchy order, later on top.
    int sortingOrder = 0;

    // The screen in the canvas's local units, centred on its object. Fits
    // the canvas to the screen first if the screen or the scale changed.
    Rect rect();

    // Screen pixels (origin top left, y down) to canvas pixels, and back.
    static Vec2 screenToCanvas(Vec2 screen);
    static Vec2 canvasToScreen(Vec2 canvas);

protected:
    void onEnable() override;

private:
    // The scale the canvas should use now.
    float wantedScale() const;

    Rect rect_;
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    float fittedScale_ = 0;
};

} // namespace tavi
