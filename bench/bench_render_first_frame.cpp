// The first rendered menu frame, as a player starting the game waits for it: the engine with its
// content, an offscreen context and renderer (shaders, the font), the main menu loaded, one frame
// simulated and drawn, then written as a PNG. One iteration is one cold start of all of that in
// a new context. Counters: the median and 90th percentile of the whole (ms), and the median of
// each part.
#include <benchmark/benchmark.h>

#include "FrameStats.h"
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/content/Content.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/engine/EngineHost.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"

namespace cw {
namespace {

using bench::Clock;
using bench::Ms;

void BM_FirstMenuFrame(benchmark::State& state) {
    std::map<std::string, std::vector<double>> parts;
    std::vector<double> total;
    const std::string png = "/tmp/crashwave_bench_first_frame.png";
    for (auto _ : state) {
        const auto t0 = Clock::now();
        EngineConfig cfg;
        cfg.contentDir = CRASHWAVE_CONTENT_DIR;
        cfg.screenWidth = 1280;
        cfg.screenHeight = 720;
        EngineHost host(cfg, RegisterGameTypes);
        Engine& engine = host.engine();
        const auto t1 = Clock::now();
        std::string error;
        std::unique_ptr<RenderSystem> owned = RenderSystem::CreateOffscreen(error, CRASHWAVE_CONTENT_DIR);
        if (!owned) {
            state.SkipWithError(("no offscreen GL: " + error).c_str());
            return;
        }
        RenderSystem* renderer = owned.get();
        host.AddRenderer(std::move(owned));
        const auto t2 = Clock::now();
        if (!SceneManager::Of(engine).LoadSceneNow(Content::Of(engine).project().scenes.front())) {
            state.SkipWithError(SceneManager::Of(engine).lastError().c_str());
            return;
        }
        engine.Frame(1.0f / 60);
        const auto t3 = Clock::now();
        Image image;
        if (auto err = renderer->Capture(engine, image)) {
            state.SkipWithError(err->c_str());
            return;
        }
        const auto t4 = Clock::now();
        if (auto err = image.WritePng(png)) {
            state.SkipWithError(err->c_str());
            return;
        }
        const auto t5 = Clock::now();
        parts["engine_ms"].push_back(Ms(t0, t1));
        parts["renderer_ms"].push_back(Ms(t1, t2));
        parts["menu_ms"].push_back(Ms(t2, t3));
        parts["draw_ms"].push_back(Ms(t3, t4));
        parts["png_ms"].push_back(Ms(t4, t5));
        total.push_back(Ms(t0, t5));
    }
    bench::ReportParts(state, parts, std::move(total));
}
BENCHMARK(BM_FirstMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace cw

BENCHMARK_MAIN();
