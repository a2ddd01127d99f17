// Loading a scene file: parsing, creating the objects and components,
// setting their fields and waking them, as entering a scene does. Budget:
// 50 ms for every scene of the game (a scene switch happens behind a fade).

#include "platform/assets.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene_file/load_context.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using tavi::Scene;
namespace SceneFiles = tavi::SceneFiles;

// Groups of twenty props, each with a sprite and a collider, as the
// islands' scenery is shaped.
std::string syntheticScene(int objects) {
    nlohmann::json groups = nlohmann::json::array();
    for (int g = 0; g < objects / 20; ++g) {
        nlohmann::json props = nlohmann::json::array();
        for (int p = 0; p < 20; ++p)
            props.push_back(
                {{"name", "Prop" + std::to_string(p)},
                 {"position", {p * 0.5, (p % 4) * 0.25}},
                 {"components",
                  {{{"type", "SpriteRenderer"}, {"sprite", "demo_disc"}, {"sortingOrder", p}},
                   {{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}}}}});
        groups.push_back({{"name", "Group" + std::to_string(g)},
                          {"position", {(g % 10) * 12.0, (g / 10) * 3.0}},
                          {"children", props}});
    }
    return nlohmann::json{{"objects", groups}}.dump();
}

// Builds and wakes the scene each iteration; tearing it down is not timed.
template <class Load> void loadRepeatedly(benchmark::State& state, Load load) {
    tavi::HeadlessDriver driver;
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>(1);
        load(*scene);
        scene->activate();
        benchmark::DoNotOptimize(scene->rootCount());
        state.PauseTiming();
        scene->unload();
        scene.reset();
        state.ResumeTiming();
    }
}

void BM_LoadSyntheticScene(benchmark::State& state) {
    const std::string json = syntheticScene(static_cast<int>(state.range(0)));
    loadRepeatedly(state, [&json](Scene& s) { SceneFiles::loadText(json, "synthetic.json", s); });
    state.counters["objects"] = static_cast<double>(state.range(0) + state.range(0) / 20);
}
BENCHMARK(BM_LoadSyntheticScene)->Arg(2000)->Unit(benchmark::kMillisecond);

// Every scene of the game, its art rasterised once beforehand at the
// game's resolution (1280 x 720 at the islands' zoom), as the sprite cache
// holds it after the first visit.
void BM_LoadGameScene(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const auto files = SceneFiles::sceneFiles();
    const auto file = files.find(index);
    if (file == files.end()) {
        state.SkipWithError("no scene file");
        return;
    }
    tavi::Assets::setSprites(std::make_unique<tavi::SpriteLibrary>(tavi::SpriteLibrary::screenPixelsPerUnit(720, 20)));
    {
        tavi::HeadlessDriver warm;
        Scene scene(index);
        SceneFiles::load(file->second, scene);
        int objects = 0;
        scene.forEachObject([&objects](tavi::SceneObject&) { ++objects; });
        state.counters["objects"] = objects;
    }
    state.SetLabel(file->second.filename().string());
    loadRepeatedly(state, [&file](Scene& s) { SceneFiles::load(file->second, s); });
    tavi::Assets::setSprites(nullptr);
}
BENCHMARK(BM_LoadGameScene)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
