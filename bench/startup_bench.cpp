// Start-up of the first island (scene 1) to its first interactive frame, as
// a player's start goes: the session made (device, sprite library, sound),
// the scene entered and its first frame updated and drawn by the software
// renderer at 1280 x 720. Cold: an empty art cache, so every SVG is
// rasterised; warm: the cache a previous start left. Budgets: 600 ms cold,
// 300 ms warm.

#include "game_session.hpp"

#include "platform/headless_driver.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace tavi;
namespace fs = std::filesystem;

fs::path freshFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("tavi-startup-" + std::to_string(getpid())) / name;
    fs::remove_all(folder);
    return folder;
}

void startOnce() {
    app::Options options;
    options.headless = true;
    options.drawEveryFrame = true;
    options.scene = 1;
    app::GameSession session(options, app::openStore(options));
    session.start();
    session.frame(HeadlessDriver::kFrameSeconds);
}

void startWith(benchmark::State& state, bool warm) {
    const fs::path folder = freshFolder(warm ? "warm" : "cold");
    setenv("TAVI_ART_CACHE", folder.c_str(), 1);
    if (warm) startOnce();
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            fs::remove_all(folder);
            state.ResumeTiming();
        }
        startOnce();
    }
    fs::remove_all(folder.parent_path());
    unsetenv("TAVI_ART_CACHE");
}

void BM_StartFirstIslandCold(benchmark::State& state) { startWith(state, false); }
void BM_StartFirstIslandWarm(benchmark::State& state) { startWith(state, true); }

BENCHMARK(BM_StartFirstIslandCold)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_StartFirstIslandWarm)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
