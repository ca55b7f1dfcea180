// A level frame with a horde: the shipped zombies (70% walkers, 20% runners, 10% brutes) cloned by
// the wave spawner into its areas, all chasing the shipped starter car, which drives in circles.
// One 0.02 s frame is one physics step. Reports per-frame median and 90th percentile, Bullet's
// own step and the engine's part of the step above it (also with the sync the car asks for just
// before the step, and with that sync's broadphase work counted as Bullet's), and the game's own
// per-zombie work
// (QV_Enemy::Update, including the transform writes it asks for).
// BM_PeerHorde runs the peer engine's horde (../shared/peers/godot3-horde) as it is written there,
// for a side-by-side run against it.
#include <benchmark/benchmark.h>

#include "FrameStats.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

#include "game/GameTypes.h"
#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/enemies/QV_Enemy.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/content/Content.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Reflect.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/EngineHost.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"

using namespace cw;

namespace {

constexpr float kDt = 0.02f;
using Clock = std::chrono::steady_clock;

struct Horde {
    // `spread` scales the ground and the spawn areas across (1: as shipped).
    Horde(int zombies, bool healthBars, float spread = 1) : host(Config(), RegisterGameTypes), engine(host.engine()) {
        QV_Settings::instance = nullptr;
        QV_Waves::instance = nullptr;
        QV_PlayerVehicles::instance = nullptr;
        QV_GamePlayManager::instance = nullptr;
        QV_WaveManager::instance = nullptr;
        if (!healthBars) QV_Settings::Instance()->hpCanvas = nullptr;
        Scene& scene = engine.scene();
        scene.CreateObject("Ground")->AddComponent<PlaneCollider>()->size = Vec3(400 * spread, 1, 400 * spread);

        // The flow controller only as the holder of the car; the horde is this bench's own wave.
        auto* game = scene.CreateObject("Game")->AddComponent<QV_GamePlayManager>();
        game->SetEnabled(false);
        const VehicleController* templ =
            QV_PlayerVehicles::Instance()->playerVehicles[0].vehicle->GetComponent<VehicleController>();
        car = SpawnVehicle(*templ, Vec3(0, 0.5f, -60), math::Identity(), true, true, true);
        game->playerVehicle = Ref<QV_PlayerManager>(car->GetComponent<QV_PlayerManager>());
        Input::Of(engine).SetAxisOverride("Vertical", 1);
        Input::Of(engine).SetAxisOverride("Horizontal", 0.35f);

        waves.wave.resize(1);
        const int brutes = zombies / 10, runners = zombies / 5;
        for (auto [name, amount] : {std::pair<const char*, int>{"Walker", zombies - runners - brutes},
                                    {"Runner", runners},
                                    {"Brute", brutes}}) {
            QV_WaveUnit unit;
            unit.name = name;
            unit.enemy = Ref<SceneObject>(Content::Of(engine).Template(name));
            unit.amount = amount;
            waves.wave[0].waveUnit.push_back(unit);
        }
        QV_Waves::instance = Ref<QV_Waves>(&waves);
        SceneObject* spawner = Instantiate(*Content::Of(engine).Template("WaveSpawner"), Vec3(0), math::Identity());
        spawner->transform().SetLocalScale(Vec3(spread, 1, spread));
        QV_GamePlayManager::OnGameStarted.Raise();
        for (SceneObject* r : scene.roots())
            if (auto* e = r->GetComponent<QV_Enemy>()) enemies.push_back(e);
        for (int i = 0; i < 50; ++i) engine.Frame(kDt);  // found the car, walking
    }
    ~Horde() { QV_Waves::instance = nullptr; }

    static EngineConfig Config() {
        EngineConfig c;
        c.contentDir = CRASHWAVE_CONTENT_DIR;
        return c;
    }

    EngineHost host;
    Engine& engine;
    QV_Waves waves;
    VehicleController* car = nullptr;
    std::vector<QV_Enemy*> enemies;
};

// Times one frame per iteration and reports the frame's median and 90th percentile (the peer's
// way: the mean of the two middle values, nearest rank), Bullet's own step (and its passes) and
// the engine's share above it, also counting the sync the car asks for just before the step (it
// moves the bodies and their broadphase boxes).
void RunFrames(benchmark::State& state, Engine& engine, float dt) {
    PhysicsWorld* world = engine.system<PhysicsWorld>();
    std::vector<double> frames;
    double step = 0, bullet = 0, preSync = 0, preSyncBroadphase = 0;
    PhysicsWorld::StepPhases phases;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.Frame(dt);
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        step += world->lastStepSeconds();
        bullet += world->lastSimulateSeconds();
        preSync += world->lastPreStepSyncSeconds();
        preSyncBroadphase += world->lastPreStepBroadphaseSeconds();
        const PhysicsWorld::StepPhases& p = world->lastStepPhases();
        phases.boxes += p.boxes;
        phases.pairs += p.pairs;
        phases.narrowphase += p.narrowphase;
        phases.islands += p.islands;
        phases.solve += p.solve;
        phases.integrate += p.integrate;
    }
    const size_t m = frames.size();
    bench::ReportMedianAndP90(state, frames, "ms");
    state.counters["bullet_ms"] = bullet / m * 1e3;
    state.counters["step_ms"] = step / m * 1e3;
    state.counters["engine_step_share_pct"] = step > 0 ? (step - bullet) / step * 100 : 0;
    state.counters["presync_ms"] = preSync / m * 1e3;
    state.counters["engine_share_with_presync_pct"] = step > 0 ? (step + preSync - bullet) / (step + preSync) * 100 : 0;
    // The pre-step sync hands the boxes of what code moved to Bullet's broadphase (the step's own
    // work when nothing asks in between): the share with that counted as Bullet's.
    state.counters["presync_broadphase_ms"] = preSyncBroadphase / m * 1e3;
    state.counters["engine_share_broadphase_as_bullet_pct"] =
        step > 0 ? (step + preSync - bullet - preSyncBroadphase) / (step + preSync) * 100 : 0;
    // Where Bullet's step goes, per frame.
    for (const auto& [name, seconds] : {std::pair{"bt_boxes_ms", phases.boxes}, {"bt_pairs_ms", phases.pairs},
                                        {"bt_narrowphase_ms", phases.narrowphase}, {"bt_islands_ms", phases.islands},
                                        {"bt_solve_ms", phases.solve}, {"bt_integrate_ms", phases.integrate}})
        state.counters[name] = seconds / m * 1e3;
}

void BM_LevelFrameHorde(benchmark::State& state) {
    Horde horde(static_cast<int>(state.range(0)), state.range(1) != 0);
    RunFrames(state, horde.engine, kDt);
    state.counters["zombies"] = static_cast<double>(horde.enemies.size());
}
// Second argument: with the settings' health bars. Each bar's billboard asks for the main camera
// every frame; the runs without them show the rest.
BENCHMARK(BM_LevelFrameHorde)
    ->Args({100, 1})
    ->Args({400, 1})
    ->Args({100, 0})
    ->Args({400, 0})
    ->Args({1000, 0})
    ->Iterations(150)
    ->Unit(benchmark::kMillisecond);

// The horde at one density whatever its size: the ground and the spawn areas grow across with the
// square root of the count (as shipped at 200), no health bars. Reports the frame per zombie.
void BM_LevelFrameHordeConstantDensity(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));
    Horde horde(zombies, false, std::sqrt(zombies / 200.0f));
    RunFrames(state, horde.engine, kDt);
    state.counters["zombies"] = static_cast<double>(horde.enemies.size());
    state.counters["median_us_per_zombie"] = state.counters["median_ms"] * 1e3 / horde.enemies.size();
}
BENCHMARK(BM_LevelFrameHordeConstantDensity)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(150)
    ->Unit(benchmark::kMillisecond);

// The zombies' own Update, called for the whole horde in one pass between frames.
void BM_EnemyUpdatePerZombie(benchmark::State& state) {
    Horde horde(static_cast<int>(state.range(0)), false);
    for (auto _ : state)
        for (QV_Enemy* e : horde.enemies)
            if (e) e->Update();
    state.counters["ns_per_zombie"] = benchmark::Counter(static_cast<double>(state.iterations() * horde.enemies.size()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EnemyUpdatePerZombie)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);


// ---- the peer's workload ----
// Ground: a 200 x 1 x 200 box, top face at y = 0. Zombies: bodies of 70 kg with locked rotation and
// a 0.4 m x 1.8 m capsule, spawned at random x, z in [-80, 80], y = 1, facing -z. Each 60 Hz step
// one manager walks them: within 10 m of the car (in the ground plane) a zombie stands and counts
// its 1 s attack; farther away it steps 10 m/s along its -z and, when that is more than 2 degrees
// off the car, turns toward it by 10 degrees per second about world y, written as one pose.
// Car: 1200 kg, a 2 x 1 x 4 box on four raycast wheels of 0.4 m (rest 0.3 m, stiffness 50,
// damping 2 / 3, 20000 N at most, friction slip 2, roll influence 0.1); 600 N on each rear wheel,
// the front wheels steered 0.3 rad.
constexpr float kPeerDt = 1.0f / 60.0f;
constexpr int kPeerWarmup = 60, kPeerFrames = 600;

class PeerCar : public Component {
public:
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        PhysicsWorld* world = PhysicsWorld::Get();
        world->Sync();  // as the shipped car does before its wheels look down
        if (!vehicle_) {
            std::vector<RaycastVehicle::WheelSetup> wheels;
            for (const auto& [x, z, steer] : {std::tuple{-0.9f, 1.4f, true}, std::tuple{0.9f, 1.4f, true},
                                             std::tuple{-0.9f, -1.4f, false}, std::tuple{0.9f, -1.4f, false}}) {
                RaycastVehicle::WheelSetup w;
                w.position = transform().TransformPoint(Vec3(x, -0.5f, z));
                w.radius = 0.4f;
                w.restLength = 0.3f;
                w.stiffness = 50;
                w.maxForce = 20000;
                w.compressionDamping = 2;
                w.relaxationDamping = 3;
                w.friction = 2;
                w.rollInfluence = 0.1f;
                w.steer = steer;
                wheels.push_back(w);
            }
            vehicle_ = RaycastVehicle::Create(*world, *rb, wheels);
            if (!vehicle_) return;
        }
        vehicle_->KeepAwake();
        for (int i = 0; i < 4; ++i) vehicle_->SetWheel(i, i < 2 ? 0 : 600, 0, i < 2 ? 0.3f : 0);
        vehicle_->Update(engine().timeState().fixedDeltaTime);
    }
    static void Reflect(TypeBuilder<PeerCar>&) {}

private:
    std::unique_ptr<RaycastVehicle> vehicle_;
};

class PeerManager : public Component {
public:
    std::vector<Transform*> zombies;
    std::vector<float> attackTimers;
    Transform* car = nullptr;
    long attacks = 0;

    void FixedUpdate() override {
        const float dt = engine().timeState().fixedDeltaTime;
        const Vec3 cp = car->position();
        const float step = 10 * dt;
        const float turn = glm::radians(10 * dt);
        for (size_t i = 0; i < zombies.size(); ++i) {
            Transform& z = *zombies[i];
            Vec3 pos = z.position();
            Quat rot = z.rotation();
            Vec3 to = cp - pos;
            to.y = 0;
            const float dist = glm::length(to);
            if (dist <= 10) {
                float& at = attackTimers[i];
                at += dt;
                if (at >= 1) {
                    at -= 1;
                    ++attacks;
                }
                continue;
            }
            const Vec3 fwd = rot * Vec3(0, 0, -1);
            const Vec3 dir = to / dist;
            pos += fwd * step;
            if (glm::degrees(std::acos(std::clamp(glm::dot(fwd, dir), -1.0f, 1.0f))) > 2) {
                const float side = glm::dot(glm::cross(math::Up, fwd), dir);
                const float s = static_cast<float>((side > 0) - (side < 0));
                rot = glm::angleAxis(s * turn, math::Up) * rot;
            }
            z.SetLocalPose(pos, rot);
        }
    }
    static void Reflect(TypeBuilder<PeerManager>&) {}
};

void RegisterPeerTypes(TypeRegistry& types) {
    RegisterGameTypes(types);
    RegisterComponentType<PeerCar>(types, "PeerCar");
    RegisterComponentType<PeerManager>(types, "PeerManager");
}

void BM_PeerHorde(benchmark::State& state) {
    EngineHost host(Horde::Config(), RegisterPeerTypes);
    Engine& engine = host.engine();
    engine.timeState().fixedDeltaTime = kPeerDt;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    if (state.range(1) > 0) world.SetThreads(static_cast<int>(state.range(1)));
    Scene& scene = engine.scene();
    SceneObject* ground = scene.CreateObject("Ground");
    ground->transform().SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vec3(200, 1, 200);

    SceneObject* car = scene.CreateObject("Car");
    car->transform().SetPosition(Vec3(0, 1.2f, 0));
    car->AddComponent<Rigidbody>()->mass = 1200;
    car->AddComponent<BoxCollider>()->size = Vec3(2, 1, 4);
    car->AddComponent<PeerCar>();

    auto* manager = scene.CreateObject("Main")->AddComponent<PeerManager>();
    manager->car = &car->transform();
    Random rng(12345);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        SceneObject* z = scene.CreateObject(std::string("Z").append(std::to_string(i)));
        const float x = rng.Range(-80.0f, 80.0f);
        z->transform().SetPosition(Vec3(x, 1, rng.Range(-80.0f, 80.0f)));
        auto* rb = z->AddComponent<Rigidbody>();
        rb->mass = 70;
        rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
        auto* cap = z->AddComponent<CapsuleCollider>();
        cap->radius = 0.4f;
        cap->height = 1.8f;
        manager->zombies.push_back(&z->transform());
    }
    manager->attackTimers.assign(manager->zombies.size(), 0);
    for (int i = 0; i < kPeerWarmup; ++i) engine.Frame(kPeerDt);
    RunFrames(state, engine, kPeerDt);
    state.counters["attacks"] = static_cast<double>(manager->attacks);
    state.counters["car_x"] = car->transform().position().x;
    state.counters["car_z"] = car->transform().position().z;
    state.counters["threads"] = world.threads();
    // The same for every thread count: a hash of the horde's final poses.
    uint32_t hash = 2166136261u;
    for (const Transform* z : manager->zombies) {
        const Vec3 p = z->position();
        for (float f : {p.x, p.y, p.z}) {
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            hash = (hash ^ bits) * 16777619u;
        }
    }
    state.counters["pose_hash"] = hash % 1000000;
}
// One iteration per measured frame, after the peer's 60 warm-up frames. Second argument: the
// physics threads (0: the world's default); the peer's Bullet runs on one.
BENCHMARK(BM_PeerHorde)
    ->ArgsProduct({{100, 400, 1000, 2000}, {0, 1}})
    ->Iterations(kPeerFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
