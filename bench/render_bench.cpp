// One frame of the world pass at 1280 x 720 on the offscreen software
// renderer: 500 sprites over a 2,000-cell tile map. Budget: 8 ms (median).

#include "platform/camera.hpp"
#include "platform/random.hpp"
#include "platform/render/light2d.hpp"
#include "platform/render/sdl_render_device.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/render/tilemap_renderer.hpp"
#include "platform/render/world_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/tilemap.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace tavi;

constexpr int kWidth = 1280, kHeight = 720;

// Builds the whole scene in its constructor, so none of the setup falls into the timed loop. The
// lit variant keeps the same sprites and positions and adds lights, lit materials and a mask.
struct World {
    explicit World(bool lit) {
        // The game's zoom: 40 world units of height.
        constexpr float kOrthographicSize = 20;
        // The library lives only as long as this constructor; the tile and the renderers carry the
        // sprites on through their own references.
        SpriteLibrary library(SpriteLibrary::screenPixelsPerUnit(kHeight, kOrthographicSize));
        auto& camera = scene.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<Camera>().orthographicSize = kOrthographicSize;

        auto& ground = scene.createObject("Ground");
        auto& map = ground.addComponent<Tilemap>();
        auto& mapRenderer = ground.addComponent<TilemapRenderer>();
        auto tile = std::make_shared<Tile>();
        tile->sprite = library.get("demo_tile");
        // The upper ends are excluded: 50 by 40 gives the 2,000 cells.
        for (int x = -25; x < 25; ++x)
            for (int y = -20; y < 20; ++y)
                map.setTile({x, y, 0}, tile);

        // Props drawn for this zoom (trees, rocks) and smaller pieces.
        const SpriteRef sprites[] = {library.get("demo_tree"), library.get("demo_rock"),
                                     library.get("demo_disc"), library.get("demo_walk_1")};
        // The fixed seed gives the same layout on every run, lit or not, so timings can be
        // compared.
        RandomState random(7);
        for (int i = 0; i < 500; ++i) {
            auto& o = scene.createObject("Sprite" + std::to_string(i));
            // At 1280 x 720 the view reaches about 35.6 units to each side and 20 up and down, so
            // every sprite's position lies inside it.
            o.setLocalPosition({random.range(-34.0f, 34.0f), random.range(-19.0f, 19.0f),
                                random.range(-1.0f, 1.0f)});
            auto& r = o.addComponent<SpriteRenderer>();
            r.sprite = sprites[i % 4];
            // Sprite and order both follow i % 4, so each picture has one order and 125 copies;
            // order 3 is always demo_walk_1.
            r.sortingOrder = i % 4;
            r.flipX = i % 2 == 0;
            // In the lit scenes the ground and some of the figures are lit.
            if (lit && i % 5 == 0) r.material = SpriteMaterial::Lit;
        }
        if (lit) {
            mapRenderer.material = SpriteMaterial::Lit;
            auto& global = scene.createObject("Global").addComponent<Light2D>();
            global.type = Light2D::Type::Global;
            global.intensity = 0.4f;
            for (int i = 0; i < 3; ++i) {
                auto& o = scene.createObject("Lamp");
                // Centres at x -20, 0 and 20 with radius 8 leave gaps of 4 units between the
                // lamps' circles.
                o.setLocalPosition({-20.0f + 20.0f * static_cast<float>(i), 0, 0});
                auto& lamp = o.addComponent<Light2D>();
                lamp.innerRadius = 1;
                lamp.outerRadius = 8;
            }
            // A cave-like light mask over one sprite in four.
            auto& mask = scene.createObject("Mask").addComponent<SpriteMask>();
            mask.addCircle({0, 0}, 10);
            mask.backSortingOrder = 2;
            mask.frontSortingOrder = 3;
            // Runs after all sprites exist, or later ones would miss the setting. Objects without
            // a SpriteRenderer, such as the camera, are skipped by the null test.
            scene.forEachObject([](SceneObject& o) {
                if (auto* r = o.getComponent<SpriteRenderer>(); r && r->sortingOrder == 3)
                    r->maskInteraction = MaskInteraction::VisibleInsideMask;
            });
        }
        scene.activate();
    }

    Scene scene{0};
};

void drawFrames(benchmark::State& state, bool lit) {
    World world(lit);
    auto device = SdlRenderDevice::offscreen(kWidth, kHeight);
    WorldRenderer renderer;
    for (auto _ : state) {
        // present() is timed as well, because SDL may hold drawing commands back until then.
        renderer.drawWorld(world.scene, *device);
        device->present();
    }
}

void BM_WorldFrame(benchmark::State& state) {
    drawFrames(state, false);
}
void BM_WorldFrameLitAndMasked(benchmark::State& state) {
    drawFrames(state, true);
}

// Each repetition calls the function again and so rebuilds the World; only aggregates such as the
// median are printed, not the seven single results.
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_WorldFrameLitAndMasked)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace

// Supplies main(), which runs the benchmarks registered above; it stands outside the namespace
// because main must be global.
BENCHMARK_MAIN();
