// What a player's frame costs on a machine without a graphics card: every
// scene file, in its busiest view, updated and drawn by the software
// renderer through the game's own session, as `tavi --headless
// --draw-every-frame` draws it. Scenes join by having a file; there is no list.
//
// The busiest view is the camera position with the most sprites on screen,
// with the scene's fullest close-up open over it where the scene has one.
// Budgets: at 1280 x 720 4 ms median and 8 ms worst; at 2400 x 1080 8 ms median.
//
// Last, the whole game's walkthrough played once, headless as CI plays it
// and with every frame drawn: its time belongs in the same report (budget 20 s
// headless).

#include "game_session.hpp"
#include "script_session.hpp"

#include "interaction/puzzle_bg.hpp"
#include "platform/assets.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/sdl_render_device.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace tavi;

constexpr int kFrames = 300;

// The process's peak resident memory so far.
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

std::vector<const SpriteRenderer*> liveSprites(const Scene& scene) {
    std::vector<const SpriteRenderer*> out;
    scene.forEachObject([&](const SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        if (const auto* r = o.getComponent<SpriteRenderer>(); r && r->enabled() && r->sprite) out.push_back(r);
    });
    return out;
}

int spritesOnScreen(const Scene& scene, Vec2 center, Vec2 halfView) {
    const Bounds view{{center.x, center.y, 0}, {halfView.x, halfView.y, 1e9f}};
    const auto sprites = liveSprites(scene);
    return static_cast<int>(std::count_if(sprites.begin(), sprites.end(), [&](const SpriteRenderer* r) {
        return r->bounds().intersects2D(view);
    }));
}

// Moves the main camera to the busiest place (tried at every sprite's centre)
// and, when asked, opens the close-up that shows the most sprites.
void enterBusiestView(app::GameSession& session, bool withOverlay) {
    Scene& scene = *session.engine().activeScene();
    Camera* camera = Camera::main();
    if (!camera) return;
    const float halfHeight = camera->orthographicSize;
    const Vec2 half{halfHeight * Camera::aspect(), halfHeight};
    Vec2 best = camera->object().position().xy();
    int most = spritesOnScreen(scene, best, half);
    for (const SpriteRenderer* r : liveSprites(scene)) {
        const Vec2 at = r->bounds().center.xy();
        if (const int n = spritesOnScreen(scene, at, half); n > most) {
            most = n;
            best = at;
        }
    }
    camera->object().setPosition({best.x, best.y, camera->object().position().z});
    if (!withOverlay) return;

    std::vector<PuzzleBG*> overlays;
    scene.forEachObject([&](SceneObject& o) {
        if (auto* p = o.getComponent<PuzzleBG>()) overlays.push_back(p);
    });
    PuzzleBG* fullest = nullptr;
    int fullestCount = -1;
    for (PuzzleBG* overlay : overlays) {
        overlay->object().setActive(true);
        session.frame(HeadlessDriver::kFrameSeconds);
        if (const int n = spritesOnScreen(scene, best, half); n > fullestCount) {
            fullestCount = n;
            fullest = overlay;
        }
        overlay->object().setActive(false);
    }
    if (fullest) fullest->object().setActive(true);
}

bool hasOverlay(const std::filesystem::path& sceneFile) {
    Engine engine;
    // At a phone's density, not the library's default, which is far finer.
    Assets::setSprites(std::make_unique<SpriteLibrary>(SpriteLibrary::screenPixelsPerUnit(720, 20)));
    bool found = false;
    {
        Scene scene(0);
        SceneFiles::load(sceneFile, scene);
        scene.forEachObject([&](SceneObject& o) { found = found || o.getComponent<PuzzleBG>() != nullptr; });
    }
    Assets::setSprites(nullptr);
    return found;
}

void sceneFrames(benchmark::State& state, int buildIndex, int width, int height, bool withOverlay) {
    app::Options options;
    options.headless = true;
    options.drawEveryFrame = true;
    options.screenWidth = width;
    options.screenHeight = height;
    options.scene = buildIndex;
    app::GameSession session(options, app::openStore(options));
    session.start();
    session.frame(HeadlessDriver::kFrameSeconds);
    enterBusiestView(session, withOverlay);
    // Settle: sprites and textures made, animations running.
    for (int i = 0; i < 10; ++i) session.frame(HeadlessDriver::kFrameSeconds);

    const auto& device = dynamic_cast<const SdlRenderDevice&>(session.device());
    std::vector<double> ms;
    double pixels = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        session.frame(HeadlessDriver::kFrameSeconds);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        pixels += device.lastFrame().pixelsDrawn;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["overdraw"] = pixels / static_cast<double>(ms.size()) / (static_cast<double>(width) * height);
    state.counters["draw_calls"] = device.lastFrame().drawCalls;
    state.counters["calls_reused"] = device.lastFrame().callsReused;
    if (const Camera* camera = Camera::main()) {
        const float half = camera->orthographicSize;
        state.counters["on_screen"] =
            spritesOnScreen(*session.engine().activeScene(), camera->object().position().xy(), {half * Camera::aspect(), half});
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void wholeGame(benchmark::State& state, bool drawEveryFrame) {
    app::Options options;
    options.headless = true;
    options.drawEveryFrame = drawEveryFrame;
    options.script = TAVI_WALKTHROUGHS_DIR "/whole_game.txt";
    for (auto _ : state)
        if (app::playScript(options) != 0) state.SkipWithError("the whole game's walkthrough failed");
    state.counters["peak_MB"] = peakMegabytes();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::pair<int, int> screens[] = {{1280, 720}, {2400, 1080}};
    for (const auto& [index, file] : SceneFiles::sceneFiles()) {
        // The world's busiest view, and the same with a close-up open over it.
        std::vector<bool> views{false};
        if (hasOverlay(file)) views.push_back(true);
        for (const bool overlay : views)
            for (const auto& [w, h] : screens)
                benchmark::RegisterBenchmark(("BM_SceneFrame/" + file.stem().string() + (overlay ? "/close-up/" : "/world/") +
                                              std::to_string(w) + "x" + std::to_string(h))
                                                 .c_str(),
                                             [index, w, h, overlay](benchmark::State& state) {
                                                 sceneFrames(state, index, w, h, overlay);
                                             })
                    ->Iterations(kFrames)
                    ->Unit(benchmark::kMillisecond);
    }
    for (const bool drawn : {false, true})
        benchmark::RegisterBenchmark(drawn ? "BM_WholeGame/every_frame_drawn" : "BM_WholeGame/headless",
                                     [drawn](benchmark::State& state) { wholeGame(state, drawn); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
