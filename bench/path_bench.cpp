// The path queries at a tap in scene 1, the Home island as its files build
// it: the worst way-point search (all 450 candidates refused) and a surface
// query. Budgets: 0.5 ms and 20 us median.

#include "world/path.hpp"
#include "world/tavi_controller.hpp"

#include "platform/assets.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace tavi {
namespace {

class HomeScene {
public:
    HomeScene() {
        Assets::setSprites(
            std::make_unique<SpriteLibrary>(SpriteLibrary::screenPixelsPerUnit(720, 20)));
        SceneFiles::registerAll(driver_.engine());
        driver_.engine().enterScene(1);
        driver_.runFrames(1);
    }
    Vec2 taviAt() const { return TaviController::Tavi->position().xy(); }

private:
    HeadlessDriver driver_;
};

// From the meadow to the landing beyond the neck: the way turns three
// times, so no single way point will do and every candidate is tried.
void BM_PathFindAllRefused(benchmark::State& state) {
    HomeScene home;
    const Vec2 from = home.taviAt(), landing{-50, 104};
    if (Path::PathFind(from, landing))
        throw std::logic_error("the landing should need more than one way point");
    for (auto _ : state)
        benchmark::DoNotOptimize(Path::PathFind(from, landing));
}
BENCHMARK(BM_PathFindAllRefused)->Unit(benchmark::kMicrosecond);

void BM_GetSurface(benchmark::State& state) {
    HomeScene home;
    const Vec3 at = TaviController::Tavi->position();
    for (auto _ : state)
        benchmark::DoNotOptimize(Path::GetSurface(at));
}
BENCHMARK(BM_GetSurface)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavi

BENCHMARK_MAIN();
