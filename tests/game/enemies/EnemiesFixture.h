// A level without the real flow: a settings asset with popup and health-bar templates, a wave
// catalogue, a flow controller that does not spawn, and a car standing still.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/enemies/QV_Enemy.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/content/ReflectFwd.h"
#include "support/EngineFixture.h"

namespace cw::test {

// Records the enemy messages, each with the frame it arrived in.
class MessageProbe : public Component {
public:
    struct Entry {
        std::string message;
        long frame;
    };
    std::vector<Entry> received;

    void AttackingMethod() { Note("Attacking"); }
    void WalkingMethod() { Note("Walking"); }
    void DyingMethod() { Note("Dying"); }
    void OnHitMethod() { Note("OnHit"); }
    void OnStandingUpMethod() { Note("OnStandingUp"); }

    std::vector<std::string> messages() const;
    int Count(const std::string& message) const;
    long FrameOf(const std::string& message, int nth = 0) const;  // -1 when not received
    static void Reflect(TypeBuilder<MessageProbe>& t);

private:
    void Note(const char* m);
};

// Stands in for the points popup: remembers every number it was asked to display.
class PointsProbe : public Component {
public:
    static inline std::vector<int> shown;
    void Display(int points) { shown.push_back(points); }
    static void Reflect(TypeBuilder<PointsProbe>& t);
};

// Records the order in which the game's events and calls arrive.
struct EventRecorder {
    std::vector<std::string> order;
    std::vector<QV_Enemy*> spawned;
    float scoreAtKill = -1;
    QV_PlayerManager* car = nullptr;

    void QV_WaveManager_OnEnemySpawned(QV_Enemy* e) {
        order.push_back("spawned");
        spawned.push_back(e);
    }
    void QV_WaveManager_OnEnemyKilled(QV_Enemy*) {
        order.push_back("killed");
        if (car) scoreAtKill = car->currentScore;
    }
    void QV_GamePlayManager_OnGameFinished(bool success, int, int) {
        order.push_back(success ? "finished success" : "finished fail");
    }
    void Subscribe();
    void Unsubscribe();
};

class EnemiesTest : public EngineTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;
    void RegisterTestTypes(TypeRegistry& types) override;

    // A car at `position` that never moves; its player state as the flow controller's car.
    QV_PlayerManager* SpawnCar(const Vec3& position);
    // An enemy root with a rigid body and a message probe on a child, at `position` facing +z.
    QV_Enemy* MakeEnemy(const Vec3& position, const std::string& name = "Zombie");
    MessageProbe* Probe(QV_Enemy* e) const;
    // An inert template of an enemy (prototype scene) carrying `enemyName` and `points`.
    SceneObject* EnemyTemplate(const std::string& templateName, const std::string& enemyName, int points = 10);

    TempContent content;
    std::unique_ptr<QV_Settings> settings;
    std::unique_ptr<QV_Waves> waves;
    QV_GamePlayManager* game = nullptr;
    QV_PlayerManager* car = nullptr;
    EventRecorder recorder;
};

}  // namespace cw::test
