// The player car's state: health, armor, ramming damage, run score and speed; contact damage
// from hard hits on chosen layers.
#pragma once

#include "platform/content/ProjectSettings.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class VehicleController;
class Rigidbody;

class QV_PlayerManager : public Component {
public:
    Ref<VehicleController> carController;
    Ref<Rigidbody> rigid;
    float currentScore = 0;
    float speed = 0;  // km/h
    float hp = 50;
    float armor = 50;
    float damage = 50;
    LayerMask takeDamageFromLayer{1};

    void ChangeHP(float amount);
    void ChangeArmor(float amount);
    void ChangeScore(int amount);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Reflect(TypeBuilder<QV_PlayerManager>& t);

private:
    void Die();
    bool died = false;
};

}  // namespace cw
