/*
 * Works out the world box of a sprite and ties the renderer's fields to their names in scene
 * files. The two name tables have external linkage because the tilemap renderer registers its own
 * fields with them, so a renamed entry changes what both components read.
 */
#include "platform/render/sprite_renderer.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

std::vector<std::pair<std::string, SpriteMaterial>> materialNames() {
    return {{"Unlit", SpriteMaterial::Unlit}, {"Lit", SpriteMaterial::Lit}};
}

std::vector<std::pair<std::string, MaskInteraction>> maskInteractionNames() {
    return {{"None", MaskInteraction::None},
            {"VisibleInsideMask", MaskInteraction::VisibleInsideMask},
            {"VisibleOutsideMask", MaskInteraction::VisibleOutsideMask}};
}

Bounds SpriteRenderer::bounds() const {
    const Affine& toWorld = object().localToWorld();
    if (!sprite) return Bounds{toWorld.t, {}};
    const auto corners = quad().corners();
    // Starts at a real corner, since a box started at the origin would take that point in as well.
    // All four corners are needed because a turn can make any of them the outermost.
    Bounds b{toWorld.transformPoint(Vec3{corners[0]}), {}};
    for (std::size_t i = 1; i < corners.size(); ++i)
        b.encapsulate(toWorld.transformPoint(Vec3{corners[i]}));
    return b;
}

namespace {
const ComponentRegistration<SpriteRenderer> registration{
    "SpriteRenderer", [](FieldList<SpriteRenderer>& f) {
        f.add("sprite", &SpriteRenderer::sprite)
            .add("color", &SpriteRenderer::color)
            .add("flipX", &SpriteRenderer::flipX)
            .add("flipY", &SpriteRenderer::flipY)
            .add("sortingOrder", &SpriteRenderer::sortingOrder)
            .addEnum("material", &SpriteRenderer::material, materialNames())
            .addEnum("maskInteraction", &SpriteRenderer::maskInteraction, maskInteractionNames());
    }};
} // namespace

} // namespace tavi
