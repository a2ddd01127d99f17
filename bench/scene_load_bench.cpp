// Loading a scene file: parsing, creating the objects and components,
// setting their fields and waking them, as entering a scene does. Budget:
// 100 ms for the largest scene (a scene switch happens behind a fade).

#include "platform/headless_driver.hpp"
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

// The game's scene with the most objects (prefabs make file sizes say little)
// among those this program can load: the benchmarks link only the engine's
// components, so scenes made of the game's are named and left out.
void BM_LoadLargestGameScene(benchmark::State& state) {
    std::filesystem::path largest;
    int most = -1;
    std::string unloadable;
    for (const auto& [index, file] : SceneFiles::sceneFiles()) {
        Scene scene(index);
        try {
            SceneFiles::load(file, scene);
        } catch (const tavi::SceneLoadError&) {
            unloadable += " " + file.filename().string();
            continue;
        }
        int objects = 0;
        scene.forEachObject([&objects](tavi::SceneObject&) { ++objects; });
        if (objects > most) {
            most = objects;
            largest = file;
        }
    }
    if (largest.empty()) {
        state.SkipWithError("no scene files");
        return;
    }
    state.SetLabel(largest.filename().string() +
                   (unloadable.empty() ? "" : "; not loadable here:" + unloadable));
    state.counters["objects"] = most;
    loadRepeatedly(state, [&largest](Scene& s) { SceneFiles::load(largest, s); });
}
BENCHMARK(BM_LoadLargestGameScene)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
