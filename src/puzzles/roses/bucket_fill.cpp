/*
 * Turns the empty bucket into a full one when it is let go over open water. start() looks up the
 * bar and the tilemaps, and update() then watches the drag frame by frame, asking AboveWater() at
 * the release.
 */
#include "puzzles/roses/bucket_fill.hpp"

#include "interaction/inventory.hpp"

#include "platform/input.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/tilemap.hpp"

namespace tavi {
namespace {
constexpr int kBucketFull = 6;

Tilemap* mapOf(const Scene& scene, const char* name) {
    const SceneObject* o = scene.find(name);
    return o ? o->getComponent<Tilemap>() : nullptr;
}
} // namespace

void BucketFill::FindTileMaps(const Scene& scene) {
    Tilemap* water = mapOf(scene, "Water");
    waterTileMap = water ? water : mapOf(scene, "WaterB");
    surfaceTileMap = mapOf(scene, "Surface");
}

bool BucketFill::AboveWater(Vec3 pos) {
    const Tilemap* water = waterTileMap.get();
    const Tilemap* surface = surfaceTileMap.get();
    if (!water) return false;
    const bool onSurface = surface && surface->hasTile(surface->worldToCell(pos));
    // A surface tile covers the water in its place: a position with tiles in both maps gives
    // false, one with water alone gives true.
    return !onSurface && water->hasTile(water->worldToCell(pos));
}

void BucketFill::start() {
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
    FindTileMaps(object().scene());
}

void BucketFill::update() {
    if (!inventoryInstance) return;
    if (prepareForMouseUp && Input::getMouseButtonUp(0) && AboveWater(Input::pointerWorldPoint())) {
        prepareForMouseUp = false;
        inventoryInstance->ReplaceItemInInventory("BucketEmpty", kBucketFull);
    }
    // Refreshed after the test above, so that the frame of the release still sees the drag of the
    // frame before.
    prepareForMouseUp = inventoryInstance->IsUserDraggingSprite("BucketEmpty");
}

namespace {
const ComponentRegistration<BucketFill> registration{"BucketFill"};
} // namespace

} // namespace tavi
