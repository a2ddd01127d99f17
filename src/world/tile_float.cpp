/*
 * Stores the object's position in originalPos at start, over whatever the scene file gave it; the
 * three float settings are registered for loading but not read here.
 */
#include "world/tile_float.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

void TileFloat::start() { originalPos = object().position(); }

namespace {
const ComponentRegistration<TileFloat> registration{"TileFloat", [](FieldList<TileFloat>& f) {
    f.add("amplitude", &TileFloat::amplitude)
        .add("phaseShift", &TileFloat::phaseShift)
        .add("frequency", &TileFloat::frequency)
        .add("originalPos", &TileFloat::originalPos);
}};
} // namespace

} // namespace tavi
