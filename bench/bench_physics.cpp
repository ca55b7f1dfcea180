// Physics step costs: 200 capsule bodies with frozen rotation walking on a plane (moved by code,
// as the zombies are) plus the test car at full throttle, stepped at 50 Hz. Reports the engine's
// whole step next to Bullet's own stepSimulation in the same run; the difference is the engine's
// share (syncing poses in, writing them back, contact and trigger dispatch).
#include <benchmark/benchmark.h>

#include "FrameStats.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "game/GameTypes.h"
#include "platform/content/Content.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Reflect.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/engine/EngineHost.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"

using namespace cw;

namespace {

class Walker : public Component {
public:
    float speed = 1.5f;
    float turn = 20;
    int contacts = 0;
    void Update() override {
        transform().Translate(math::Forward * (speed * engine().timeState().deltaTime));
        transform().Rotate(math::Up, turn * engine().timeState().deltaTime);
    }
    void OnCollisionEnter(const Collision&) override { ++contacts; }
    static void Reflect(TypeBuilder<Walker>&) {}
};
void RegisterBenchTypes(TypeRegistry& types) {
    RegisterGameTypes(types);
    RegisterComponentType<Walker>(types, "Walker");
}

void BM_PhysicsStep200WalkersAndCar(benchmark::State& state) {
    EngineConfig cfg;
    cfg.contentDir = CRASHWAVE_CONTENT_DIR;
    EngineHost engineHost(cfg, RegisterBenchTypes);
    Engine& engine = engineHost.engine();
    if (state.range(0) > 0) PhysicsWorld::Of(engine).SetThreads(static_cast<int>(state.range(0)));
    Scene& scene = engine.scene();
    SceneObject* ground = scene.CreateObject("Ground");
    ground->AddComponent<PlaneCollider>()->size = Vec3(2000, 1, 2000);
    for (int i = 0; i < 200; ++i) {
        SceneObject* z = scene.CreateObject("Walker" + std::to_string(i));
        z->transform().SetPosition(Vec3((i % 20) * 2.0f - 20, 1.0f, (i / 20) * 2.0f + 10));
        z->transform().SetRotation(math::Euler(0, i * 37.0f, 0));
        auto* rb = z->AddComponent<Rigidbody>();
        rb->mass = 70;
        rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
        auto* cap = z->AddComponent<CapsuleCollider>();
        cap->radius = 0.35f;
        cap->height = 1.8f;
        auto* w = z->AddComponent<Walker>();
        w->turn = (i % 2 ? 1 : -1) * (10.0f + i % 7 * 5);
    }
    SceneObject* templ = Content::Of(engine).Template("TestCar");
    VehicleController* car =
        SpawnVehicle(*templ->GetComponent<VehicleController>(), Vec3(0, 0.3f, -10), math::Identity(), true, true, true);
    Input::Of(engine).SetAxisOverride("Vertical", 1);
    Input::Of(engine).SetAxisOverride("Horizontal", 0.3f);
    for (int i = 0; i < 50; ++i) engine.Frame(0.02f);  // settle

    PhysicsWorld* world = engine.system<PhysicsWorld>();
    double step = 0, bullet = 0, preSync = 0;
    int64_t n = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Frame(0.02f);
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        step += world->lastStepSeconds();
        bullet += world->lastSimulateSeconds();
        preSync += world->lastPreStepSyncSeconds();
        ++n;
    }
    bench::ReportMedianAndP90(state, frames, "us");
    state.counters["step_ms"] = step / n * 1e3;
    state.counters["bullet_ms"] = bullet / n * 1e3;
    state.counters["engine_share_pct"] = step > 0 ? (step - bullet) / step * 100 : 0;
    // With the sync the car asks for before the step.
    state.counters["presync_ms"] = preSync / n * 1e3;
    state.counters["engine_share_with_presync_pct"] = step > 0 ? (step + preSync - bullet) / (step + preSync) * 100 : 0;
    state.counters["car_kmh"] = car->SpeedKmh();
    state.counters["threads"] = world->threads();
}
// The argument: the physics step's threads (0: the world's default).
BENCHMARK(BM_PhysicsStep200WalkersAndCar)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
