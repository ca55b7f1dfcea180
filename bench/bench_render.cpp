// Cost of a busy game frame through the offscreen renderer: 150 zombie-like figures of six
// primitives, 40 props, a ground plane, a shadowed sun and about 60 UI elements at 1280x720,
// read back to memory each frame (which also waits for the GL to finish).
//
//   bench_render [--benchmark_filter=...]
// Counters: drawCalls and triangles per frame, meshes drawn after culling.
// BM_BuildSceneFrame: the scene side alone, the same horde as objects with MeshRenderers (one
// root and six parts each), props and a few particle systems gathered into a RenderFrame.
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/engine/EngineHost.h"
#include "platform/render/Camera.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderFrameBuilder.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace cw {
namespace {

// Either step can fail: without a context no renderer is tried, so renderer stays null and error
// is left for the benchmark to report. Callers therefore test renderer alone.
struct Offscreen {
    std::unique_ptr<GLContext> context;
    std::unique_ptr<GLRenderer> renderer;
    std::string error;
    Offscreen() {
        context = GLContext::CreateOffscreen(error);
        if (context) renderer = GLRenderer::Create(error);
        if (context) std::fprintf(stderr, "%s\n", context->description().c_str());
    }
    // GL objects have to be deleted while their context still exists. The declaration order gives
    // the same result, since members are destroyed in reverse; keep both if fields are added or
    // moved.
    ~Offscreen() { renderer.reset(); }
};

// Built on the first call and kept until the process exits, so the argument sets of BM_GameFrame
// share one renderer. A failed creation is kept too: it is not retried, and each of those runs is
// skipped.
Offscreen& Gl() {
    static Offscreen gl;  // one context for every benchmark of the run
    return gl;
}

// Read right to left: scale in the mesh's own axes, then yaw, then move. A part is placed as root
// * Place(...), and since the roots have scale 1, the part sizes and offsets are plain world units
// turned with the figure.
Mat4 Place(const Vec3& p, const Vec3& s, float yaw = 0) {
    return glm::translate(Mat4(1.0f), p) * glm::mat4_cast(math::Euler(0, yaw, 0)) * glm::scale(Mat4(1.0f), s);
}

void Add(RenderFrame& f, PrimitiveMesh m, const Mat4& model, const Color& c) {
    MeshDraw d;
    d.mesh = MeshIdOf(m);
    d.model = model;
    d.color = c;
    f.meshes.push_back(d);
}

// Holds 941 mesh draws before culling: 1 plane, 150 * 6 body parts and 40 props. Nothing in it is
// random, so every argument set gets the same scene and the timings can be compared.
RenderFrame BusyFrame() {
    RenderFrame f;
    f.camera.width = 1280;
    f.camera.height = 720;
    f.camera.position = {0, 9, -14};
    // From (0, 9, -14) this direction passes through (0, 2, 4), so the view looks down on the
    // front rows of the horde.
    f.camera.rotation = math::LookRotation(Vec3(0, -7, 18));
    f.camera.fog = {true, f.camera.sky.horizon, 40, 160};

    Add(f, PrimitiveMesh::Plane, Place({0, 0, 0}, {16, 1, 16}), {0.55f, 0.72f, 0.38f});
    for (int i = 0; i < 150; ++i) {  // a horde ahead of the car
        // The integer division i / 15 gives the row and i % 15 the column: 15 columns by 10 rows.
        // Figure 17 is in column 2, row 1, at x -10.6 and z 4.6 with yaw 299.
        const Mat4 root = Place({float(i % 15) * 2.2f - 15, 0, float(i / 15) * 2.6f + 2}, Vec3(1), 180.0f + i * 7);
        const Color skin{0.52f, 0.63f, 0.44f}, shirt{0.36f, 0.3f + 0.01f * (i % 5), 0.42f}, pants{0.25f, 0.26f, 0.3f};
        Add(f, PrimitiveMesh::Box, root * Place({0, 1.15f, 0}, {0.55f, 0.7f, 0.32f}), shirt);
        Add(f, PrimitiveMesh::Sphere, root * Place({0, 1.74f, 0.08f}, Vec3(0.42f)), skin);
        Add(f, PrimitiveMesh::Box, root * Place({-0.16f, 0.42f, 0}, {0.2f, 0.84f, 0.22f}), pants);
        Add(f, PrimitiveMesh::Box, root * Place({0.16f, 0.42f, 0}, {0.2f, 0.84f, 0.22f}), pants);
        Add(f, PrimitiveMesh::Capsule, root * Place({-0.38f, 1.3f, 0.2f}, {0.15f, 0.35f, 0.15f}), skin);
        Add(f, PrimitiveMesh::Capsule, root * Place({0.38f, 1.3f, 0.2f}, {0.15f, 0.35f, 0.15f}), skin);
    }
    for (int i = 0; i < 40; ++i) {  // trees, barrels and crates around the arena
        // Odd props go to the right, even ones to the left, 22 to 26 units out and 3 apart in z.
        // As the kind is i % 4, cones and boxes end up on the left, cylinders and spheres on the
        // right. Prop 7 is a sphere at x 24, z 1; props 0 and 1 stand behind the camera.
        const Vec3 p(i % 2 ? 22.0f + (i % 5) : -22.0f - (i % 5), 0, float(i) * 3 - 20);
        switch (i % 4) {
            case 0: Add(f, PrimitiveMesh::Cone, Place(p + Vec3(0, 2.5f, 0), {2.4f, 3, 2.4f}), {0.24f, 0.52f, 0.27f}); break;
            case 1: Add(f, PrimitiveMesh::Cylinder, Place(p + Vec3(0, 0.6f, 0), {0.9f, 0.6f, 0.9f}), {0.85f, 0.55f, 0.12f}); break;
            case 2: Add(f, PrimitiveMesh::Box, Place(p + Vec3(0, 0.5f, 0), Vec3(1), 20), {0.64f, 0.47f, 0.27f}); break;
            default: Add(f, PrimitiveMesh::Sphere, Place(p + Vec3(0, 1.8f, 0), Vec3(2.2f)), {0.36f, 0.6f, 0.26f}); break;
        }
    }

    const Color panel{0.05f, 0.07f, 0.1f, 0.62f}, white{1, 1, 1, 1};
    for (int i = 0; i < 20; ++i) {  // 60 UI elements: panels, bars and labels
        // Five columns by four rows. The last panel ends at x 1250 and y 600, so the whole grid
        // fits in 1280x720.
        const float x = 20.0f + float(i % 5) * 250, y = 20.0f + float(i / 5) * 170;
        f.ui.AddRect({x, y, 230, 70}, panel, 12);
        f.ui.AddRect({x + 8, y + 44, 150, 16}, {0.35f, 0.85f, 0.35f, 1}, 8);
        f.ui.AddText("Wave " + std::to_string(i + 1) + "  12 left", {x + 10, y + 6, 210, 30}, 20, white,
                     TextHAlign::Left, TextVAlign::Top, i % 2 == 0);
    }
    return f;
}

void BM_GameFrame(benchmark::State& state) {
    Offscreen& gl = Gl();
    if (!gl.renderer) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    // Built once, outside the timed loop, so the measurement covers drawing and reading back but
    // not filling the lists.
    RenderFrame f = BusyFrame();
    f.quality.msaaSamples = int(state.range(0));
    // Benchmark arguments are integers, so the scale comes as a percentage: 75 becomes 0.75.
    f.quality.renderScale = float(state.range(1)) / 100;
    f.sun.shadows = state.range(2) != 0;
    Image img;
    if (auto e = gl.renderer->RenderToImage(f, img)) {  // warm-up: shader compilation
        state.SkipWithError(e->c_str());
        return;
    }
    for (auto _ : state) {
        gl.renderer->RenderToImage(f, img);
        benchmark::DoNotOptimize(img.pixels().data());
    }
    // Read once after the loop: each iteration draws the same frame, so one reading serves for
    // them all.
    const RenderStats& s = gl.renderer->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = double(s.triangles);
    state.counters["meshesDrawn"] = s.meshInstances;
}

// msaa samples, render scale (%), shadows
BENCHMARK(BM_GameFrame)
    ->ArgNames({"msaa", "scale", "shadows"})
    ->Args({4, 100, 1})
    ->Args({0, 100, 1})
    ->Args({4, 100, 0})
    ->Args({0, 75, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Needs no GL context. The engine never runs a frame here, so objects and particles stay as set up
// and each iteration gathers the same scene.
void BM_BuildSceneFrame(benchmark::State& state) {
    EngineConfig cfg;
    EngineHost engineHost(cfg);
    Engine& engine = engineHost.engine();
    Scene& scene = engine.scene();
    // Position and scale are local to the parent, so moving a root carries its parts along. The
    // 150 figures and 40 props make 940 renderers.
    auto part = [&](SceneObject* parent, PrimitiveMesh m, const Vec3& p, const Vec3& sc) {
        SceneObject* o = scene.CreateObject("Part", &parent->transform());
        o->transform().SetLocalPosition(p);
        o->transform().SetLocalScale(sc);
        o->AddComponent<MeshRenderer>()->mesh = m;
    };
    // Build is handed only the scene, a size and a quality, so the view and the sun have to come
    // from objects in it.
    SceneObject* cam = scene.CreateObject("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    scene.CreateObject("Sun")->AddComponent<Light>()->type = LightType::Directional;
    for (int i = 0; i < 150; ++i) {
        SceneObject* z = scene.CreateObject("Zombie");
        z->transform().SetPosition({float(i % 15) * 2.2f - 15, 0, float(i / 15) * 2.6f + 2});
        part(z, PrimitiveMesh::Box, {0, 1.15f, 0}, {0.55f, 0.7f, 0.32f});
        part(z, PrimitiveMesh::Sphere, {0, 1.74f, 0.08f}, Vec3(0.42f));
        part(z, PrimitiveMesh::Box, {-0.16f, 0.42f, 0}, {0.2f, 0.84f, 0.22f});
        part(z, PrimitiveMesh::Box, {0.16f, 0.42f, 0}, {0.2f, 0.84f, 0.22f});
        part(z, PrimitiveMesh::Capsule, {-0.38f, 1.3f, 0.2f}, {0.15f, 0.35f, 0.15f});
        part(z, PrimitiveMesh::Capsule, {0.38f, 1.3f, 0.2f}, {0.15f, 0.35f, 0.15f});
    }
    for (int i = 0; i < 40; ++i) part(scene.CreateObject("Prop"), PrimitiveMesh::Box, {float(i), 0.5f, 30}, Vec3(1));
    for (int i = 0; i < 8; ++i) {
        auto* ps = scene.CreateObject("Fx")->AddComponent<ParticleSystem>();
        // Emitted once, before timing: 8 systems asked for 60 particles each, 480 in all.
        ps->Emit(60);
    }
    // Declared outside the loop so that one frame object is refilled, as a game would do it, and
    // its size can be read after the last build.
    RenderFrame f;
    for (auto _ : state) {
        RenderFrameBuilder::Build(scene, 1280, 720, RenderQuality{}, f);
        benchmark::DoNotOptimize(f.meshes.data());
    }
    state.counters["meshes"] = double(f.meshes.size());
}
BENCHMARK(BM_BuildSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cw

BENCHMARK_MAIN();
