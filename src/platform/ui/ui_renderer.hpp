#pragma once
// Draws the UI of a scene over the world: every live canvas in sorting
// order, each canvas's elements in hierarchy order.

namespace tavi {

class RenderDevice;
class Scene;

class UiRenderer {
public:
    static void draw(Scene& scene, RenderDevice& device);
};

} // namespace tavi
