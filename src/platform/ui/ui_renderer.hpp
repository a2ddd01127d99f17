#pragma once
// Draws the UI of a scene over the world: every live canvas in sorting
// order, each canvas's elements in hierarchy order.

namespace tavi {

class RenderDevice;
class Scene;
class SpriteLibrary;
struct UiItem;

class UiRenderer {
public:
    // With the library, sprites are drawn from the size they are drawn at.
    static void draw(Scene& scene, RenderDevice& device, SpriteLibrary* sprites = nullptr);
    // A frame not drawn, for the library (see SpriteLibrary::passedAt).
    static void pass(Scene& scene, SpriteLibrary& sprites);
    // What the first drawing of an element will need, made ahead (see
    // UiElement::drawAhead): an item of UiDrawList::collect over a scene
    // not yet entered, so the frame that enters it finds its art made.
    static void drawAhead(const UiItem& item, SpriteLibrary& sprites);
};

} // namespace tavi
