#pragma once
// The bars around a view narrower screens show at 4 : 3, and on a screen
// held upright the picture in the top bar that asks to turn it.

namespace tavi {
class RenderDevice;
}

namespace tavi::app {

// Draws over whatever the world pass left outside the viewport.
void drawLetterbox(RenderDevice& device);

} // namespace tavi::app
