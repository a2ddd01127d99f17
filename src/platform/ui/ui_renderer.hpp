#pragma once
// Draws the UI of a scene over the world: every live canvas in sorting
// order, each canvas's elements in hierarchy order.

namespace tavi {

class RenderDevice;
class Scene;
class SpriteLibrary;

class UiRenderer {
public:
    // With the library, sprites are drawn from the size they are drawn at.
    static void draw(Scene& scene, RenderDevice& device, SpriteLibrary* sprites = nullptr);
    // A frame not drawn, for the library (see SpriteLibrary::passedAt).
    static void pass(Scene& scene, SpriteLibrary& sprites);
};

} // namespace tavi
