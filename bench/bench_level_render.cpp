// A shipped level drawn offscreen at 1280x720 in the middle of a big wave: GhostTown's wave 23
// (152 zombies with health bars, the props, the HUD) after the countdown, the starter car driving.
// Times the drawing alone (the simulated frame runs with the timer paused) and reports the draw
// calls of the frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "game/GameTypes.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/engine/EngineHost.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"

namespace cw {
namespace {

void BM_ShippedLevelFrame(benchmark::State& state) {
    EngineConfig cfg;
    cfg.contentDir = CRASHWAVE_CONTENT_DIR;
    cfg.screenWidth = 1280;
    cfg.screenHeight = 720;
    EngineHost engineHost(cfg, RegisterGameTypes);
    Engine& engine = engineHost.engine();
    std::string error;
    std::unique_ptr<RenderSystem> owned = RenderSystem::CreateOffscreen(error);
    if (!owned) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    RenderSystem* renderer = owned.get();
    engine.AddSystem(std::move(owned));
    engine.SetQualityLevel(static_cast<int>(state.range(0)));

    Prefs::SetInt("NextWaveIndex", 22);
    Prefs::SetInt("SelectedWaveIndex", 22);
    QV_GamePlayManager::instance = nullptr;
    QV_WaveManager::instance = nullptr;
    if (!SceneManager::Of(engine).LoadSceneNow("GhostTown")) {
        state.SkipWithError(SceneManager::Of(engine).lastError().c_str());
        return;
    }
    constexpr float kDt = 1.0f / 60;
    for (int i = 0; i < 10; ++i) engine.Frame(kDt);
    QV_GamePlayManager::Instance()->StartGame();
    Input::Of(engine).SetAxisOverride("Vertical", 0.6f);
    Input::Of(engine).SetAxisOverride("Horizontal", 0.3f);
    for (int i = 0; i < 300; ++i) engine.Frame(kDt);  // countdown over, the horde is walking

    Image image;
    for (auto _ : state) {
        state.PauseTiming();
        engine.Frame(kDt);
        state.ResumeTiming();
        if (auto err = renderer->Capture(image)) {
            state.SkipWithError(err->c_str());
            break;
        }
    }
    const RenderStats& s = renderer->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["meshes"] = s.meshInstances;
    state.counters["zombies"] = QV_WaveManager::Instance() ? QV_WaveManager::Instance()->totalEnemies : 0;
}
BENCHMARK(BM_ShippedLevelFrame)->ArgName("quality")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace cw

BENCHMARK_MAIN();
