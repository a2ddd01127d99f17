#pragma once
// The cathedral on the terrace. When Tavi comes within 10 units the camera
// zooms out to 27 and rises by 12, so the whole building is in view; when
// she walks away again it comes back to the standard zoom.

#include "platform/component.hpp"

namespace tavi {

class Cathedral : public Component {
public:
    static constexpr float kNear = 10;
    static constexpr float kWideZoom = 27;
    static constexpr float kRise = 12;

    // The camera is zoomed out for the cathedral, or on its way there.
    bool cameraAnimated = false;

    void stopZoom();
    // Puts the camera at this zoom, raised by y above Tavi.
    static void PlaceCamera(float zoom, float y);
    Sequence ZoomOutCamera();
    Sequence ZoomInCamera();

protected:
    void update() override;

private:
    Sequence Zoom(float fromZoom, float toZoom, float fromY, float toY);

    SequenceId zoom_ = 0;
};

} // namespace tavi
