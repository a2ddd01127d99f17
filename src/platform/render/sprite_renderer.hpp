#pragma once
// Draws a sprite at its object's full world transform. The world pass
// (world_renderer.hpp) sorts and draws every live one; see docs/drawing.md.

#include "platform/render/graphic.hpp"
#include "platform/render/sprite_quad.hpp"

#include <string>
#include <utility>
#include <vector>

namespace tavi {

// Lit sprites are shaded by the scene's 2D lights; unlit ones ignore them.
enum class SpriteMaterial { Unlit, Lit };
// Whether the sprite shows only inside, only outside, or regardless of the
// sprite masks whose sorting range holds its sorting order.
enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
// Their names in scene files.
std::vector<std::pair<std::string, SpriteMaterial>> materialNames();
std::vector<std::pair<std::string, MaskInteraction>> maskInteractionNames();

class SpriteRenderer : public SpriteGraphic {
public:
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    SpriteMaterial material = SpriteMaterial::Unlit;
    MaskInteraction maskInteraction = MaskInteraction::None;

    // The world bounds of the drawn sprite (empty at the object's position
    // when there is no sprite).
    Bounds bounds() const;
    // The sprite's rectangle in the object's space, flips applied; nothing
    // to draw without a sprite.
    SpriteQuad quad() const {
        return sprite ? SpriteQuad::Of(*sprite, flipX, flipY) : SpriteQuad{};
    }
};

} // namespace tavi
