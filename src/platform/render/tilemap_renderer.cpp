/*
 * Finds the map a tilemap renderer draws and ties its fields to scene file names, sharing the
 * sprite renderer's name tables.
 */
#include "platform/render/tilemap_renderer.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/tilemap.hpp"

namespace tavi {

const Tilemap* TilemapRenderer::tilemap() const {
    // Looked up on each call, with no pointer kept between calls.
    return object().getComponent<Tilemap>();
}

namespace {
const ComponentRegistration<TilemapRenderer> registration{
    "TilemapRenderer", [](FieldList<TilemapRenderer>& f) {
        f.add("color", &TilemapRenderer::color)
            .add("sortingOrder", &TilemapRenderer::sortingOrder)
            .addEnum("material", &TilemapRenderer::material, materialNames())
            .addEnum("maskInteraction", &TilemapRenderer::maskInteraction, maskInteractionNames());
    }};
} // namespace

} // namespace tavi
