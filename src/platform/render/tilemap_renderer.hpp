#pragma once
// Draws the Tilemap on its own object. The whole map takes one place in the
// world pass's order (its sortingOrder and its object's z); within it the
// cells go back to front as the map orders them. Each cell shows its sprite
// with the pivot at the cell's centre, placed by the cell's transform and
// tinted by the cell's colour times this renderer's colour; cells without a
// sprite or fully transparent are skipped.

#include "platform/render/graphic.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace tavi {

class Tilemap;

class TilemapRenderer : public Graphic {
public:
    int sortingOrder = 0;
    SpriteMaterial material = SpriteMaterial::Unlit;
    MaskInteraction maskInteraction = MaskInteraction::None;

    // The map on the same object, or nullptr.
    const Tilemap* tilemap() const;
};

} // namespace tavi
