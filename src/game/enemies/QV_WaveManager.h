// Spawns the current wave's enemies in the spawn areas when the game starts, keeps the per-type
// tally and finishes the run with success when every spawned enemy is dead.
#pragma once

#include <string>
#include <vector>

#include "game/enemies/QV_EnemyData.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace cw {

class BoxCollider;
class QV_Enemy;

class QV_WaveManager : public Component {
public:
    using onEnemySpawned = void(QV_Enemy* enemy);
    using onEnemyKilled = void(QV_Enemy* enemy);
    static inline Event<onEnemySpawned> OnEnemySpawned;
    static inline Event<onEnemyKilled> OnEnemyKilled;

    static inline Ref<QV_WaveManager> instance;
    static QV_WaveManager* Instance();

    std::vector<Ref<BoxCollider>> spawnableAreas;
    int score = 0;
    int killedEnemies = 0;
    int totalEnemies = 0;
    std::vector<QV_EnemyData> data;

    int currentWave() const;
    void EnemyKiled(QV_Enemy* killedEnemy);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<QV_WaveManager>& t);

private:
    void Spawn();
    Vec3 GetRandomPosition();
    std::vector<std::string> RemoveDuplicates(const std::vector<std::string>& listPoints);
    void QV_GamePlayManager_OnGameStarted();
};

}  // namespace cw
