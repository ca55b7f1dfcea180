// On a zombie's root beside QV_Enemy: once it is dead, its body no longer takes part in physics.
// The corpse stays on show until it is removed, but a car drives over it instead of stalling on
// a pile of bodies that stand where the zombies fell.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_Enemy;

class QV_EnemyCorpse : public Component {
public:
    void Awake() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<QV_EnemyCorpse>& t);

private:
    Ref<QV_Enemy> enemy;
    bool laidDown = false;
};

}  // namespace cw
