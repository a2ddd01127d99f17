#pragma once
// Filling the bucket: the empty bucket dragged and released over water
// becomes the full bucket. Water is a cell the water tile map holds and the
// walkable surface map does not, so a bucket let go over a walkable cell
// fills nothing even where water lies beneath.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

namespace tavi {

class Inventory;
class Tilemap;

class BucketFill : public Component {
public:
    Ref<Inventory> inventoryInstance;
    bool prepareForMouseUp = false;
    // The scene's "Water" map (or "WaterB" when "Water" has none) and its "Surface" map.
    static inline ClassField<Ref<Tilemap>> waterTileMap;
    static inline ClassField<Ref<Tilemap>> surfaceTileMap;

    static bool AboveWater(Vec3 pos);
    // Takes the scene's water and surface maps by their objects' names.
    static void FindTileMaps(const Scene& scene);

protected:
    void start() override;
    void update() override;
};

} // namespace tavi
