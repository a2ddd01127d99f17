// One frame of the engine with many components whose steps do nothing.

#include "platform/headless_driver.hpp"

#include <benchmark/benchmark.h>

namespace {

struct Idle : tavi::Component {
    void update() override { benchmark::ClobberMemory(); }
    void lateUpdate() override {}
    void fixedUpdate() override {}
};

void BM_FrameOfIdleComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    tavi::HeadlessDriver driver;
    driver.engine().registerScene(0, [count](tavi::Scene& s) {
        // A hundred parents with twenty children each, as scenes are shaped.
        for (int p = 0; p < count / 20; ++p) {
            auto& parent = s.createObject("Group" + std::to_string(p));
            for (int c = 0; c < 20; ++c) parent.createChild("Item").addComponent<Idle>();
        }
    });
    driver.engine().enterScene(0);
    driver.runFrames(2);
    for (auto _ : state) driver.runFrames(1);
}
BENCHMARK(BM_FrameOfIdleComponents)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
