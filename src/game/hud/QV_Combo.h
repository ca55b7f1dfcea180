// Kills close together chain: each kill within `window` seconds (game time) of the one before
// raises the chain, shown as "x2", "x3", ... while it lasts. Every chained kill pays
// `bonusPerStep` × (chain − 1) through the car's ChangeScore, like every other payment.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_Enemy;
class Text;

class QV_Combo : public Component {
public:
    Ref<Text> label;        // hidden (its object) while there is no chain
    float window = 2.5f;    // s of game time between two kills of one chain
    int bonusPerStep = 5;   // points

    int chain() const { return chain_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<QV_Combo>& t);

private:
    void QV_WaveManager_OnEnemyKilled(QV_Enemy* enemy);
    void Show(bool on);
    int chain_ = 0;
    float lastKill_ = 0;
};

}  // namespace cw
