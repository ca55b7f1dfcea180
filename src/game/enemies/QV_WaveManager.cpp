/*
 * Fills the level with the latest wave's enemies when the game starts and counts kills until the
 * wave is cleared. Spawn clones the units, builds a tally per name in data and raises
 * OnEnemySpawned. Each death then comes in from QV_Enemy::Die through EnemyKiled, which lowers the
 * tally, raises OnEnemyKilled and finishes the game once killedEnemies reaches totalEnemies.
 */
#include "game/enemies/QV_WaveManager.h"

#include <algorithm>

#include "game/data/QV_API.h"
#include "game/data/QV_Waves.h"
#include "game/enemies/QV_Enemy.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"

namespace cw {

// The found spawner is kept until its object is destroyed, then looked up afresh, so a new scene
// gets its own. Callers must expect null when there is no engine or no spawner.
QV_WaveManager* QV_WaveManager::Instance() {
    if (instance && !instance->gameObject().destroyed()) return instance.get();
    instance = nullptr;
    if (Engine::TryGet()) instance = Ref<QV_WaveManager>(FindFirstObjectOfType<QV_WaveManager>());
    return instance.get();
}

int QV_WaveManager::currentWave() const { return QV_API::GetLatestWave(); }

void QV_WaveManager::OnEnable() {
    QV_GamePlayManager::OnGameStarted.Add(this, &QV_WaveManager::QV_GamePlayManager_OnGameStarted);
}

void QV_WaveManager::OnDisable() {
    QV_GamePlayManager::OnGameStarted.Remove(this, &QV_WaveManager::QV_GamePlayManager_OnGameStarted);
}

void QV_WaveManager::QV_GamePlayManager_OnGameStarted() { Spawn(); }

void QV_WaveManager::Spawn() {
    std::vector<Ref<QV_Enemy>> spawned;
    std::vector<std::string> names;

    QV_Waves* waves = QV_Waves::Instance();
    const int index = QV_API::GetLatestWave();
    // Without a valid wave nothing is spawned, OnEnemySpawned is not raised and the game is not
    // finished.
    if (!waves || index < 0 || index >= static_cast<int>(waves->wave.size())) {
        Log::Error("QV_WaveManager: there is no wave " + std::to_string(index) + " in the wave catalogue");
        return;
    }
    const QV_Waves::Wave& wave = waves->wave[index];
    const Quat facing = math::AngleAxis(180, math::Up);
    const bool anyArea =
        std::any_of(spawnableAreas.begin(), spawnableAreas.end(), [](const Ref<BoxCollider>& a) { return bool(a); });
    const bool anyEnemy =
        std::any_of(wave.waveUnit.begin(), wave.waveUnit.end(), [](const QV_WaveUnit& u) { return u.amount > 0; });
    if (anyEnemy && !anyArea)
        Log::Error("QV_WaveManager: no spawnable areas on " + gameObject().Path() + "; enemies appear at the spawner");

    for (const QV_WaveUnit& unit : wave.waveUnit) {
        names.push_back(unit.name);
        if (unit.amount > 0 && !unit.enemy) {
            Log::Error("QV_WaveManager: wave unit \"" + unit.name + "\" of wave " + std::to_string(index) +
                       " has no enemy template");
            continue;
        }
        for (int i = 0; i < unit.amount; ++i) {
            SceneObject* clone = Instantiate(*unit.enemy, GetRandomPosition(), facing);
            auto* enemy = clone->GetComponent<QV_Enemy>();
            if (!enemy) {
                // A clone nothing can kill would hold the wave open for ever; leave it out of the count.
                Log::Error("QV_WaveManager: template \"" + unit.enemy->name + "\" of wave unit \"" + unit.name +
                           "\" has no QV_Enemy on its root");
                continue;
            }
            spawned.emplace_back(enemy);
            ++totalEnemies;
        }
    }

    // Only now, after GetRandomPosition has read the areas' bounds for every clone.
    for (const Ref<BoxCollider>& area : spawnableAreas)
        if (area) area->gameObject().SetActive(false);

    // Units may share a name: two units "Walker" of 3 and 2 become one entry of 5, provided the
    // clones' enemyName is "Walker" as well, since the count below compares that and not the unit.
    names = RemoveDuplicates(names);
    std::vector<int> counts(names.size(), 0);
    for (const Ref<QV_Enemy>& enemy : spawned) {
        if (!enemy) continue;  // destroyed by its own Awake or OnEnable
        for (size_t k = 0; k < names.size(); ++k)
            if (names[k] == enemy->enemyName) ++counts[k];
    }
    data.clear();
    for (size_t k = 0; k < names.size(); ++k) data.push_back({names[k], counts[k]});

    // A wave without enemies still lets the HUD build its bars; the argument is then null.
    QV_Enemy* first = nullptr;
    for (const Ref<QV_Enemy>& enemy : spawned)
        if (enemy) {
            first = enemy.get();
            break;
        }
    // Raised after data is filled, so listeners can already read the tally.
    OnEnemySpawned.Raise(first);

    // Completion is otherwise only tested on a kill: with nothing to kill, the wave is cleared at once.
    if (totalEnemies == 0)
        if (QV_GamePlayManager* game = QV_GamePlayManager::Instance()) game->FinishGame(true);
}

// Picks an area first and then a point in it, so a small area gets as many enemies on average as a
// large one. Height is 0 whatever the box's own height; with no area left the spawner's x and z
// are used.
Vec3 QV_WaveManager::GetRandomPosition() {
    std::vector<BoxCollider*> areas;
    for (const Ref<BoxCollider>& area : spawnableAreas)
        if (area) areas.push_back(area.get());
    if (areas.empty()) {
        const Vec3 p = transform().position();
        return {p.x, 0, p.z};
    }
    Random& random = engine().random();
    const Bounds box = areas[random.Range(0, static_cast<int>(areas.size()))]->bounds();
    const Vec3 mn = box.min(), mx = box.max();
    const float x = random.Range(mn.x, mx.x);
    const float z = random.Range(mn.z, mx.z);
    return {x, 0, z};
}

// Keeps the first of each name in its place, so the tally follows the order of the wave's units.
std::vector<std::string> QV_WaveManager::RemoveDuplicates(const std::vector<std::string>& listPoints) {
    std::vector<std::string> out;
    for (const std::string& s : listPoints)
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    return out;
}

// Expects one call per enemy, which the died check in QV_Enemy::Damage ensures. The counts and the
// tally change before the event, so listeners see the state after this kill.
void QV_WaveManager::EnemyKiled(QV_Enemy* killedEnemy) {
    if (!killedEnemy) return;
    ++killedEnemies;
    score += killedEnemy->points;
    for (QV_EnemyData& entry : data)
        if (entry.enemyName == killedEnemy->enemyName) --entry.enemyAmount;
    OnEnemyKilled.Raise(killedEnemy);
    if (killedEnemies >= totalEnemies)
        if (QV_GamePlayManager* game = QV_GamePlayManager::Instance()) game->FinishGame(true);
}

}  // namespace cw
