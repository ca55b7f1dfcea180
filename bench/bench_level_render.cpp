// A shipped level drawn offscreen at 1280x720 in the middle of a big wave: GhostTown's wave 23
// (the horde with health bars, the props, the HUD) after the countdown, the starter car driving.
// Times the drawing alone (the simulated frame runs with the timer paused) and reports the draw
// calls of the frame, with the median and 90th percentile of the frames in ms. Every variant
// draws the same frames (a fixed count from the same start), so the figures compare like for like;
// run with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true to interleave.
//
// BM_ShippedLevelFrame/quality: 0 Low, 1 Medium, 2 High (chosen as a player would), -1 the quality
// the renderer starts at in a window (on a software rasteriser its reduced settings).
// BM_ShippedLevelBuild/quality: our own main-thread work for that frame (the limbs' poses, the
// scene walk, the canvases), without the GL.
//
// --shots=DIR writes each variant's last frame to DIR/level_quality_Q.png, to look at.
#include <benchmark/benchmark.h>

#include "FrameStats.h"
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/hud/QV_UIManager.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Engine.h"
#include "platform/engine/EngineHost.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Image.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"

namespace cw {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60;
constexpr int kFrames = 150;

struct Level {
    std::unique_ptr<EngineHost> host;
    Engine* engine = nullptr;
    RenderSystem* renderer = nullptr;

    // Empty when it could not be set up, with the reason in state.
    bool Start(benchmark::State& state) {
        EngineConfig cfg;
        cfg.contentDir = CRASHWAVE_CONTENT_DIR;
        cfg.screenWidth = 1280;
        cfg.screenHeight = 720;
        host = std::make_unique<EngineHost>(cfg, RegisterGameTypes);
        engine = &host->engine();
        std::string error;
        std::unique_ptr<RenderSystem> owned = RenderSystem::CreateOffscreen(error, CRASHWAVE_CONTENT_DIR);
        if (!owned) {
            state.SkipWithError(("no offscreen GL: " + error).c_str());
            return false;
        }
        renderer = owned.get();
        host->AddRenderer(std::move(owned));

        Prefs::SetInt("NextWaveIndex", 22);
        Prefs::SetInt("SelectedWaveIndex", 22);
        QV_GamePlayManager::instance = nullptr;
        QV_WaveManager::instance = nullptr;
        if (!SceneManager::Of(*engine).LoadSceneNow("GhostTown")) {
            state.SkipWithError(SceneManager::Of(*engine).lastError().c_str());
            return false;
        }
        for (int i = 0; i < 10; ++i) engine->Frame(kDt);
        // The start button's own operation: the entrance panel closes, the countdown runs.
        QV_UIManager* hud = engine->scene().FindFirstObjectOfType<QV_UIManager>();
        if (!hud) {
            state.SkipWithError("GhostTown has no HUD");
            return false;
        }
        hud->StartGame();
        Input::Of(*engine).SetAxisOverride("Vertical", 0.6f);
        Input::Of(*engine).SetAxisOverride("Horizontal", 0.3f);
        for (int i = 0; i < 300; ++i) engine->Frame(kDt);  // countdown over, the horde is walking
        return true;
    }
};

// Each iteration simulates a frame untimed, then times `draw` (false: stop); reports the median
// and 90th percentile of the timed parts.
template <class Draw>
void TimeFrames(benchmark::State& state, Level& level, Draw draw) {
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        level.engine->Frame(kDt);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        if (!draw()) break;
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    bench::ReportMedianAndP90(state, ms, "ms");
}

// The quality `state.range(0)` names: a level as a player chooses it, or -1 the window's start.
void SetQuality(benchmark::State& state, Level& level) {
    if (state.range(0) >= 0)
        QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    else
        level.renderer->StartReducedOnSoftware();  // as a window starts
}

// `shots`: a directory for the last frame, or empty.
void BM_ShippedLevelFrame(benchmark::State& state, const std::string& shots) {
    Level level;
    if (!level.Start(state)) return;
    SetQuality(state, level);
    Image image;
    TimeFrames(state, level, [&] {
        if (auto err = level.renderer->Capture(*level.engine, image)) {
            state.SkipWithError(err->c_str());
            return false;
        }
        return true;
    });
    if (!shots.empty()) {
        const std::string path = shots + "/level_quality_" + std::to_string(state.range(0)) + ".png";
        if (auto err = image.WritePng(path)) state.SkipWithError(err->c_str());
    }
    const RenderStats& s = level.renderer->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["lights"] = s.localLights;
    state.counters["meshes"] = s.meshInstances;
    state.counters["zombies"] = QV_WaveManager::Instance() ? QV_WaveManager::Instance()->totalEnemies : 0;
    state.counters["renderScale"] = level.renderer->quality(*level.engine).renderScale;
}

void BM_ShippedLevelBuild(benchmark::State& state) {
    Level level;
    if (!level.Start(state)) return;
    SetQuality(state, level);  // the shadows' reach decides which limbs are posed
    TimeFrames(state, level, [&] {
        benchmark::DoNotOptimize(level.renderer->BuildFrame(*level.engine, 1280, 720).meshes.size());
        return true;
    });
    state.counters["meshes"] = static_cast<double>(level.renderer->lastFrame().meshes.size());
}
BENCHMARK(BM_ShippedLevelBuild)
    ->ArgName("quality")
    ->Arg(2)
    ->Arg(-1)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace cw

int main(int argc, char** argv) {
    // Our own flag out of the way before the library reads the rest.
    std::string shots;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--shots=", 8) == 0)
            shots = argv[i] + 8;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::RegisterBenchmark("BM_ShippedLevelFrame", cw::BM_ShippedLevelFrame, shots)
        ->ArgName("quality")
        ->Arg(0)
        ->Arg(1)
        ->Arg(2)
        ->Arg(-1)
        ->Iterations(cw::kFrames)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
