#include "platform/render/tilemap_renderer.hpp"

#include "platform/tilemap.hpp"

namespace tavi {

const Tilemap* TilemapRenderer::tilemap() const { return object().getComponent<Tilemap>(); }

} // namespace tavi
