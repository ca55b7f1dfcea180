/*
 * Builds the small world the enemy tests run in and records what happens there. SetUp starts the
 * engine, points the static instances at a settings asset and a one-wave catalogue, adds a
 * disabled flow controller and subscribes the recorder; a test then adds its car and enemies.
 * Results are read back from the probes and the recorder. The statics would outlive a test, so
 * they are reset around it.
 */
#include "game/enemies/EnemiesFixture.h"

#include <algorithm>

#include "game/data/QV_API.h"
#include "platform/content/Reflect.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"

namespace cw::test {

// The enemy holds the probe as a plain Component, so its messages find these handlers by the names
// given here, not by type.
void MessageProbe::Reflect(TypeBuilder<MessageProbe>& t) {
    t.Op("AttackingMethod", &MessageProbe::AttackingMethod)
        .Op("WalkingMethod", &MessageProbe::WalkingMethod)
        .Op("DyingMethod", &MessageProbe::DyingMethod)
        .Op("OnHitMethod", &MessageProbe::OnHitMethod)
        .Op("OnStandingUpMethod", &MessageProbe::OnStandingUpMethod);
}

void MessageProbe::Note(const char* m) { received.push_back({m, engine().timeState().frameCount}); }

std::vector<std::string> MessageProbe::messages() const {
    std::vector<std::string> out;
    for (const Entry& e : received) out.push_back(e.message);
    return out;
}

int MessageProbe::Count(const std::string& message) const {
    return static_cast<int>(
        std::count_if(received.begin(), received.end(), [&](const Entry& e) { return e.message == message; }));
}

// nth counts down only on a match, since && skips the decrement otherwise. For Walking, Attacking,
// Walking and an nth of 1, the first Walking lowers nth to 0 and the second returns its frame.
long MessageProbe::FrameOf(const std::string& message, int nth) const {
    for (const Entry& e : received)
        if (e.message == message && nth-- == 0) return e.frame;
    return -1;
}

void PointsProbe::Reflect(TypeBuilder<PointsProbe>& t) { t.Op("Display", &PointsProbe::Display); }

void EventRecorder::Subscribe() {
    QV_WaveManager::OnEnemySpawned.Add(this, &EventRecorder::QV_WaveManager_OnEnemySpawned);
    QV_WaveManager::OnEnemyKilled.Add(this, &EventRecorder::QV_WaveManager_OnEnemyKilled);
    QV_GamePlayManager::OnGameFinished.Add(this, &EventRecorder::QV_GamePlayManager_OnGameFinished);
}

// Has to run before the recorder is destroyed with its fixture, because the events hold its
// address.
void EventRecorder::Unsubscribe() {
    QV_WaveManager::OnEnemySpawned.Remove(this, &EventRecorder::QV_WaveManager_OnEnemySpawned);
    QV_WaveManager::OnEnemyKilled.Remove(this, &EventRecorder::QV_WaveManager_OnEnemyKilled);
    QV_GamePlayManager::OnGameFinished.Remove(this, &EventRecorder::QV_GamePlayManager_OnGameFinished);
}

void EnemiesTest::RegisterTestTypes(TypeRegistry& types) {
    RegisterComponentType<MessageProbe>(types, "MessageProbe");
    RegisterComponentType<PointsProbe>(types, "PointsProbe");
}

void EnemiesTest::SetUp() {
    StartEngine(content.path());  // its project names the "Enemy" layer

    QV_GamePlayManager::instance = nullptr;
    QV_WaveManager::instance = nullptr;
    PointsProbe::shown.clear();

    settings = std::make_unique<QV_Settings>();
    SceneObject* points = engine->prototypes().CreateObject("PointsCanvas");
    points->AddComponent<PointsProbe>();
    settings->pointsCanvas = Ref<SceneObject>(points);
    SceneObject* bar = engine->prototypes().CreateObject("HPCanvas");
    engine->prototypes().CreateObject("Slider", &bar->transform())->AddComponent<Slider>();
    settings->hpCanvas = Ref<SceneObject>(bar);
    QV_Settings::instance = Ref<QV_Settings>(settings.get());

    waves = std::make_unique<QV_Waves>();
    waves->wave.resize(1);
    QV_Waves::instance = Ref<QV_Waves>(waves.get());
    QV_API::SetWave(0);

    // The flow controller without its spawning Start: the tests bring their own car.
    game = Create("Game")->AddComponent<QV_GamePlayManager>();
    game->SetEnabled(false);
    recorder.Subscribe();
}

void EnemiesTest::TearDown() {
    recorder.Unsubscribe();
    StopEngine();
    // Cleared after the engine has stopped, so objects being shut down still find the assets, and
    // before the fixture's unique_ptrs free them.
    QV_Settings::instance = nullptr;
    QV_Waves::instance = nullptr;
    QV_GamePlayManager::instance = nullptr;
    QV_WaveManager::instance = nullptr;
}

QV_PlayerManager* EnemiesTest::SpawnCar(const Vec3& position) {
    SceneObject* o = Create("Car");
    o->transform().SetPosition(position);
    auto* body = o->AddComponent<Rigidbody>();
    // Kinematic and weightless so that it stays put; tests that ram with it switch isKinematic off
    // and give it a mass and a velocity.
    body->isKinematic = true;
    body->useGravity = false;
    car = o->AddComponent<QV_PlayerManager>();
    car->hp = 100;
    game->playerVehicle = Ref<QV_PlayerManager>(car);
    recorder.car = car;
    return car;
}

QV_Enemy* EnemiesTest::MakeEnemy(const Vec3& position, const std::string& name) {
    SceneObject* o = Create(name);
    o->transform().SetPosition(position);
    // The body has to be there before QV_Enemy is added, because the enemy's rigid reference is
    // expected to be set before any frame has run.
    o->AddComponent<Rigidbody>()->useGravity = false;
    SceneObject* model = Create("Model", o);
    auto* probe = model->AddComponent<MessageProbe>();
    auto* e = o->AddComponent<QV_Enemy>();
    e->sendMessageComponent = Ref<Component>(probe);
    return e;
}

// The enemy must come from MakeEnemy, whose Model child carries the probe; one made from an
// EnemyTemplate has neither.
MessageProbe* EnemiesTest::Probe(QV_Enemy* e) const {
    return e->gameObject().transform().Find("Model")->gameObject().GetComponent<MessageProbe>();
}

SceneObject* EnemiesTest::EnemyTemplate(const std::string& templateName, const std::string& enemyName, int points) {
    SceneObject* t = engine->prototypes().CreateObject(templateName);
    auto* e = t->AddComponent<QV_Enemy>();
    e->enemyName = enemyName;
    e->points = points;
    e->showHPSlider = false;
    return t;
}

}  // namespace cw::test
