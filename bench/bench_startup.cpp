// A headless start as `crashwave --headless --scene Farmland` makes it, within the process: the
// engine with the shipped content, every scene built once to check it, the level loaded and one
// frame run. One iteration is one cold start. What happens before main (mapping the shared
// libraries) is not in it: time the whole process for that (`perf stat -r 40 build/crashwave
// --headless --autoplay --dt 0.02 --prefs :memory: --scene Farmland --seconds 0.02 --seed 1`).
// Counters: the median and 90th percentile of the whole (ms), and the median of each part.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "FrameStats.h"
#include "game/GameTypes.h"
#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/engine/EngineHost.h"

namespace cw {
namespace {

using bench::Clock;
using bench::Ms;

void BM_HeadlessStart(benchmark::State& state) {
    std::map<std::string, std::vector<double>> parts;
    std::vector<double> total;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        EngineConfig cfg;
        cfg.contentDir = CRASHWAVE_CONTENT_DIR;
        cfg.prefsPath = ":memory:";
        cfg.headless = true;
        cfg.seed = 1;
        EngineHost host(cfg, RegisterGameTypes);
        Engine& engine = host.engine();
        const auto t1 = Clock::now();
        try {
            Content::Of(engine).ValidateAll(&engine);
        } catch (const ContentError& e) {
            state.SkipWithError(e.what());
            return;
        }
        const auto t2 = Clock::now();
        if (!SceneManager::Of(engine).LoadSceneNow("Farmland")) {
            state.SkipWithError(SceneManager::Of(engine).lastError().c_str());
            return;
        }
        engine.Frame(0.02f);
        const auto t3 = Clock::now();
        parts["engine_ms"].push_back(Ms(t0, t1));
        parts["validate_ms"].push_back(Ms(t1, t2));
        parts["level_ms"].push_back(Ms(t2, t3));
        total.push_back(Ms(t0, t3));
    }
    bench::ReportParts(state, parts, std::move(total));
}
BENCHMARK(BM_HeadlessStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
}  // namespace cw

BENCHMARK_MAIN();
