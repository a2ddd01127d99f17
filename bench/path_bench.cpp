// The path queries at a tap in scene 1, the Home island as its files build
// it: the worst way-point search (every candidate refused) and a surface
// query. Budgets: 0.5 ms and 20 us median.

#include "world/path.hpp"
#include "world/tavi_controller.hpp"

#include "platform/assets.hpp"
#include "platform/headless_driver.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene_object.hpp"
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

// From the meadow to the east shore, across the lake before its crossing is
// made: of the targets on the island that no way point reaches, the one whose
// search takes longest (about 140 candidates tried in 250 segment queries,
// the way out of the meadow being open far to either side). The checks make
// sure the search really runs: a target near a barrier or off the ground is
// refused before any candidate is tried.
void BM_PathFindAllRefused(benchmark::State& state) {
    HomeScene home;
    const Vec2 from = home.taviAt(), shore{-27, 39};
    if (!Path::GetSurface(Vec3(shore))) throw std::logic_error("the shore should be ground");
    for (const Collider2D* c : Physics2D::overlapCircleAll(shore, 1))
        if (c->object().compareTag(Path::kTilesTag) || c->object().compareTag(Path::kSubSurfaceTag))
            throw std::logic_error("the shore should be clear of barriers: " + c->object().name());
    if (Path::ClearPath(from, shore, *TaviController::Tavi, true) || Path::PathFind(from, shore))
        throw std::logic_error("the shore should be out of reach of one way point");
    for (auto _ : state)
        benchmark::DoNotOptimize(Path::PathFind(from, shore));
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
