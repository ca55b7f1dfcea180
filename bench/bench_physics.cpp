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
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/RaycastRegion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"

using namespace cw;

namespace {

// Moves its transform directly in Update instead of through forces, so every frame leaves the
// physics world new poses to take in. The contact counter gives collision dispatch a real receiver
// to call.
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
        // A grid of 20 by 10 walkers, 2 m apart: walker 0 stands at x -20, z 10 and walker 199 at
        // x 18, z 28.
        z->transform().SetPosition(Vec3((i % 20) * 2.0f - 20, 1.0f, (i / 20) * 2.0f + 10));
        // Steps of 37 degrees share no factor with 360, so no two of the 200 walkers start with
        // the same heading.
        z->transform().SetRotation(math::Euler(0, i * 37.0f, 0));
        auto* rb = z->AddComponent<Rigidbody>();
        rb->mass = 70;
        // With all three axes frozen, contacts can't tip a capsule over; its heading changes only
        // through Walker's own turning.
        rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
        auto* cap = z->AddComponent<CapsuleCollider>();
        cap->radius = 0.35f;
        cap->height = 1.8f;
        auto* w = z->AddComponent<Walker>();
        // Turn rates run from 10 to 40 degrees per second, odd walkers turning one way and even
        // ones the other: walker 6 gets -40, walker 8 gets -15. The paths therefore cross and keep
        // making new contacts.
        w->turn = (i % 2 ? 1 : -1) * (10.0f + i % 7 * 5);
    }
    SceneObject* templ = Content::Of(engine).Template("TestCar");
    VehicleController* car =
        SpawnVehicle(*templ->GetComponent<VehicleController>(), Vec3(0, 0.3f, -10), math::Identity(), true, true, true);
    // The overrides stay in force for the whole run, so the car keeps driving and steering in
    // every timed frame.
    Input::Of(engine).SetAxisOverride("Vertical", 1);
    Input::Of(engine).SetAxisOverride("Horizontal", 0.3f);
    for (int i = 0; i < 50; ++i) engine.Frame(0.02f);  // settle

    PhysicsWorld* world = engine.system<PhysicsWorld>();
    // Sums in seconds over all timed frames. The world reports only its latest step, so adding
    // once per frame is complete because one 0.02 s frame holds one 50 Hz step.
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
    // Seconds summed over n frames become a mean in ms: 0.2 s over 100 frames is 2 ms. Unlike the
    // frame time above, these are means, not medians.
    state.counters["step_ms"] = step / n * 1e3;
    state.counters["bullet_ms"] = bullet / n * 1e3;
    // With a step of 2 ms, of which Bullet takes 1.5, the engine's share is 25%. The test avoids
    // dividing by zero when no step was timed.
    state.counters["engine_share_pct"] = step > 0 ? (step - bullet) / step * 100 : 0;
    // With the sync the car asks for before the step.
    state.counters["presync_ms"] = preSync / n * 1e3;
    // The sync is added to the engine's part and to the whole alike: with 0.5 ms of it, the same 2
    // ms step gives (2 + 0.5 - 1.5) / 2.5, or 40%.
    state.counters["engine_share_with_presync_pct"] = step > 0 ? (step + preSync - bullet) / (step + preSync) * 100 : 0;
    // The speed after the last frame shows whether the car was really driving during the run.
    state.counters["car_kmh"] = car->SpeedKmh();
    state.counters["threads"] = world->threads();
}
// The argument: the physics step's threads (0: the world's default).
BENCHMARK(BM_PhysicsStep200WalkersAndCar)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A fan of car-wide lanes as the bot's whiskers cast them: 15 lanes of 10 rays up to 45 m through
// 100 turned boxes (props) among 200 capsules and a ground the mask leaves out. Argument 0 casts every ray
// through the whole world, 1 casts each lane's rays in a RaycastRegion around the lane.
void BM_WhiskerFan(benchmark::State& state) {
    EngineConfig cfg;
    cfg.contentDir = CRASHWAVE_CONTENT_DIR;
    EngineHost engineHost(cfg, RegisterBenchTypes);
    Engine& engine = engineHost.engine();
    Scene& scene = engine.scene();
    SceneObject* ground = scene.CreateObject("Ground");
    ground->layer = LayerMask::NameToLayer(engine, "Ground");
    ground->AddComponent<PlaneCollider>()->size = Vec3(400, 1, 400);
    const int prop = LayerMask::NameToLayer(engine, "Prop"), enemy = LayerMask::NameToLayer(engine, "Enemy");
    for (int i = 0; i < 100; ++i) {
        SceneObject* o = scene.CreateObject("Prop" + std::to_string(i));
        o->layer = prop;
        // Ten by ten boxes, 12 m apart, from -54 to 54 on both axes. At 1.2 m high and centred at
        // 0.6 they stand on the ground and reach above both ray heights, 0.4 and 0.85.
        o->transform().SetPosition(Vec3((i % 10) * 12.0f - 54, 0.6f, (i / 10) * 12.0f - 54));
        o->transform().SetRotation(math::Euler(0, i * 29.0f, 0));
        o->AddComponent<BoxCollider>()->size = Vec3(3, 1.2f, 0.2f);
    }
    for (int i = 0; i < 200; ++i) {
        SceneObject* z = scene.CreateObject("Capsule" + std::to_string(i));
        z->layer = enemy;
        // The capsules crowd the middle, x -38 to 38 and z -18 to 18, around the fan's origin.
        // Their layer isn't in the ray mask, so they can't shorten a lane but are still bodies in
        // the world the rays cross.
        z->transform().SetPosition(Vec3((i % 20) * 4.0f - 38, 1, (i / 20) * 4.0f - 18));
        auto* rb = z->AddComponent<Rigidbody>();
        rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
        z->AddComponent<CapsuleCollider>()->radius = 0.35f;
    }
    // A few frames first, so the bodies are in the physics world and have begun to settle before
    // rays are cast.
    for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    const uint32_t mask = LayerMask::GetMask(engine, {"Default", "Prop"});
    const bool regions = state.range(0) != 0;
    std::vector<double> fans;
    float sum = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int lane = 0; lane < 15; ++lane) {
            // The lanes fan out in 12.5 degree steps, from -90 for lane 0 through -2.5 for lane 7
            // to 85 for lane 14.
            const Vec3 dir = math::AngleAxis(-90.0f + lane * 12.5f, math::Up) * math::Forward;
            const Vec3 side = glm::normalize(glm::cross(math::Up, dir));
            // The lane's clear length so far; it starts at the full reach and can only shrink.
            float free = 45;
            // Starts as a point at the origin and grows over the lane's eight corners: both edges,
            // both heights, near and far end. It must be filled while `free` is still 45, so that
            // it covers every ray cast below.
            Bounds box(Vec3(0), Vec3(0));
            for (float lateral : {-1.0f, 1.0f})
                for (float height : {0.4f, 0.85f})
                    for (float along : {0.0f, free}) box.Encapsulate(Vec3(0, height, 0) + side * lateral + dir * along);
            const RaycastRegion region(world, box, mask, false);
            for (float lateral : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
                for (float height : {0.4f, 0.85f}) {
                    RaycastHit hit;
                    const Vec3 from = Vec3(0, height, 0) + side * lateral;
                    // Each ray is cast only as far as the nearest hit so far: after a hit at 30 m
                    // the next one stops at 30. The lane ends up with the closest obstacle over
                    // its ten rays. Both branches use the same mask and flag, so they ask the same
                    // question.
                    if (regions ? region.Raycast(from, dir, free, hit)
                                : world.Raycast(from, dir, free, mask, hit, false))
                        free = std::min(free, hit.distance);
                }
            sum += free;
        }
        // One sample is a whole fan, 15 lanes or 150 rays, not a single ray.
        fans.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    // Using the sum keeps the optimiser from dropping the ray results as unused.
    benchmark::DoNotOptimize(sum);
    bench::ReportMedianAndP90(state, fans, "us");
}
BENCHMARK(BM_WhiskerFan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
