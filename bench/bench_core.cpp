// Engine core costs: the per-frame update of many components, cloning a template, loading a scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/content/Instantiate.h"
#include "platform/content/Reflect.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/engine/EngineHost.h"

using namespace cw;

namespace {

// Update is a single multiply and add, so the frame bench mostly shows what the engine spends on
// reaching each component.
class Spinner : public Component {
public:
    float angle = 0;
    float speed = 1;
    void Update() override { angle += speed * engine().timeState().deltaTime; }
    static void Reflect(TypeBuilder<Spinner>& t) { t.Field("angle", &Spinner::angle).Field("speed", &Spinner::speed); }
};

// Holds a single reference, a list of references and a plain value, so that cloning and loading
// have links to resolve as well as numbers to copy. It has no Update of its own.
class Linker : public Component {
public:
    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> many;
    float value = 3;
    static void Reflect(TypeBuilder<Linker>& t) {
        t.Field("target", &Linker::target).Field("many", &Linker::many).Field("value", &Linker::value);
    }
};

// The names given here are the ones the generated scene file uses in its "type" entries; the two
// must match.
void RegisterBenchTypes(TypeRegistry& types) {
    RegisterComponentType<Spinner>(types, "Spinner");
    RegisterComponentType<Linker>(types, "Linker");
}

EngineConfig Config(const std::string& content = "") {
    EngineConfig c;
    c.contentDir = content;
    return c;
}

// One frame with 10,000 components that override Update; reported per component.
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    EngineHost engineHost(Config(), RegisterBenchTypes);
    Engine& engine = engineHost.engine();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.scene().CreateObject("o")->AddComponent<Spinner>();
    engine.Frame(1 / 60.0f);
    for (auto _ : state) engine.Frame(1 / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    // Inverting the rate gives seconds per component: 10,000 components in a 50 us frame come to
    // 5e-9, which the console prints as 5n.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Cloning a 50-object template with cross references inside it, and destroying the clone.
void BM_Clone50ObjectTemplate(benchmark::State& state) {
    EngineHost engineHost(Config(), RegisterBenchTypes);
    Engine& engine = engineHost.engine();
    // The template is built among the prototypes, apart from the live scene in which the clones
    // are destroyed.
    SceneObject* root = engine.prototypes().CreateObject("root");
    std::vector<SceneObject*> objs{root};
    // Each object has up to three children: 1 to 3 hang under the root, 4 to 6 under object 1, and
    // the last, 49, under object 16. Parents come first in the list, so the index is already
    // filled.
    for (int i = 1; i < 50; ++i) objs.push_back(engine.prototypes().CreateObject("c", &objs[(i - 1) / 3]->transform()));
    for (int i = 0; i < 50; ++i) {
        auto* l = objs[i]->AddComponent<Linker>();
        // The modulo wraps the links round (object 45 targets object 2), so every reference stays
        // inside the template.
        l->target = Ref<SceneObject>(objs[(i + 7) % 50]);
        l->many = {Ref<SceneObject>(objs[(i + 1) % 50]), Ref<SceneObject>(root)};
        objs[i]->AddComponent<Spinner>();
    }
    for (auto _ : state) {
        SceneObject* c = Instantiate(*root, Vec3(1, 0, 0), math::Identity());
        benchmark::DoNotOptimize(c);
        // Destroying the clone runs with the timer paused, so the time is that of Instantiate
        // alone. It still has to happen on each pass, or the scene would grow with the iterations.
        state.PauseTiming();
        engine.scene().DestroyNow(*c);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Clone50ObjectTemplate)->Unit(benchmark::kMicrosecond);

// Loading a scene file of 500 objects (parse, build, references, lifecycle).
void BM_Load500ObjectScene(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "cw-bench-scene";
    std::filesystem::create_directories(dir / "scenes");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before anything reads it.
    std::ofstream(dir / "project.json") << R"({"scenes": ["Big"]})";
    std::string objs;
    for (int i = 0; i < 500; ++i) {
        // Objects are named o0 to o499 and each Linker refers to o0 by name, which gives the
        // loader 500 references to resolve. The comma goes before every entry except the first, as
        // JSON allows no trailing one.
        objs += std::string(i ? "," : "") + R"({"name": "o)" + std::to_string(i) + R"(", "position": [1, 2, 3],
            "components": [{"type": "Spinner", "speed": 2}, {"type": "Linker", "target": {"ref": "o0"}}]})";
    }
    std::ofstream(dir / "scenes" / "Big.json") << R"({"objects": [)" + objs + "]}";
    for (auto _ : state) {
        // Every pass gets a fresh host, so no load profits from an earlier one. The inner block
        // ends before timing resumes, which keeps both building and tearing down the host out of
        // the figure.
        state.PauseTiming();
        {
            EngineHost engineHost(Config(dir.string()), RegisterBenchTypes);
            Engine& engine = engineHost.engine();
            state.ResumeTiming();
            SceneManager::Of(engine).LoadSceneNow("Big");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Load500ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
