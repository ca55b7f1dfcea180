// A level frame with a horde: the shipped zombies (70% walkers, 20% runners, 10% brutes) cloned by
// the wave spawner into its areas, all chasing the shipped starter car, which drives in circles.
// One 0.02 s frame is one physics step. Reports per-frame median and 90th percentile, Bullet's
// own step and the engine's part of the step above it (also with the sync the car asks for just
// before the step), and the game's own per-zombie work
// (QV_Enemy::Update, including the transform writes it asks for).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/engine/EngineHost.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"

using namespace cw;

namespace {

constexpr float kDt = 0.02f;
using Clock = std::chrono::steady_clock;

struct Horde {
    Horde(int zombies, bool healthBars) : host(Config(), RegisterGameTypes), engine(host.engine()) {
        QV_Settings::instance = nullptr;
        QV_Waves::instance = nullptr;
        QV_PlayerVehicles::instance = nullptr;
        QV_GamePlayManager::instance = nullptr;
        QV_WaveManager::instance = nullptr;
        if (!healthBars) QV_Settings::Instance()->hpCanvas = nullptr;
        Scene& scene = engine.scene();
        scene.CreateObject("Ground")->AddComponent<PlaneCollider>()->size = Vec3(400, 1, 400);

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
        Instantiate(*Content::Of(engine).Template("WaveSpawner"), Vec3(0), math::Identity());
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

void BM_LevelFrameHorde(benchmark::State& state) {
    Horde horde(static_cast<int>(state.range(0)), state.range(1) != 0);
    PhysicsWorld* world = horde.engine.system<PhysicsWorld>();
    std::vector<double> frames;
    double step = 0, bullet = 0, preSync = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        horde.engine.Frame(kDt);
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        step += world->lastStepSeconds();
        bullet += world->lastSimulateSeconds();
        preSync += world->lastPreStepSyncSeconds();
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
    state.counters["bullet_ms"] = bullet / frames.size() * 1e3;
    state.counters["engine_step_share_pct"] = step > 0 ? (step - bullet) / step * 100 : 0;
    // With the sync the car asks for before the step (it moves the bodies and their broadphase boxes).
    state.counters["presync_ms"] = preSync / frames.size() * 1e3;
    state.counters["engine_share_with_presync_pct"] = step > 0 ? (step + preSync - bullet) / (step + preSync) * 100 : 0;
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

}  // namespace

BENCHMARK_MAIN();
