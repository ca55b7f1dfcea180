// One mounted weapon, cloned by the car's rack: hits enemies inside its trigger once per second
// of game time and at once on solid contact, reports wear, and sparks while the car is fast.
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace cw {

class ParticleSystem;
class QV_Enemy;
class QV_PlayerManager;
class QV_Weapons;

class QV_Weapon : public Component {
public:
    static constexpr float MinHitSpeed = 10;     // km/h, with attackOnMove
    static constexpr float ParticleSpeed = 20;   // km/h, emission above this
    static constexpr float WearNumerator = 10;   // wear per hit = 10 / durability
    static constexpr float TriggerHitDelay = 1;  // s of game time

    Ref<QV_PlayerManager> player;
    Ref<QV_Weapons> weapons;
    std::string weaponName;
    float hp = 100;
    float durability = 100;
    float attack = 10;
    bool attackOnMove = true;
    bool damaging = false;  // the trigger re-hit lock
    Ref<ParticleSystem> particles;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerStay(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Reflect(TypeBuilder<QV_Weapon>& t);

private:
    bool TooSlow() const;
    Routine Damage(Ref<QV_Enemy> enemy);
    void DamageInstant(QV_Enemy& enemy);
};

}  // namespace cw
