#include "platform/render/sprite_renderer.hpp"

#include "platform/scene_object.hpp"

namespace tavi {

Bounds SpriteRenderer::bounds() const {
    const Affine& toWorld = object().localToWorld();
    if (!sprite) return Bounds{toWorld.t, {}};
    const auto corners = quad().corners();
    Bounds b{toWorld.transformPoint(Vec3{corners[0]}), {}};
    for (std::size_t i = 1; i < corners.size(); ++i) b.encapsulate(toWorld.transformPoint(Vec3{corners[i]}));
    return b;
}

} // namespace tavi
