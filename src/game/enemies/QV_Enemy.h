// A zombie: walks at the player's car, turns toward it, strikes or throws when close, is knocked
// down when hurt, and dies paying its points and reporting the kill to the wave spawner.
#pragma once

#include <string>
#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace cw {

class AudioClip;
class ParticleSystem;
class QV_PlayerManager;
class QV_ThrowedObject;
class Rigidbody;
class Slider;
class Transform;

class QV_Enemy : public Component {
public:
    Ref<QV_PlayerManager> playerVehicle;
    Ref<Rigidbody> rigid;
    std::string enemyName = "Enemy";
    bool canMove = true;
    bool canRotate = true;
    bool canAttack = false;
    bool canThrowObjects = false;
    Ref<QV_ThrowedObject> throwObject;
    Ref<Transform> throwLocation;
    float hp = 100;
    float attackDamage = 10;
    float attackDistance = 10;
    float attackRate = 1;
    float randomizeAttackDamage = 0.8f;
    float standUpRate = 3;
    bool died = false;
    bool oldCanMove = false;
    float distance = 0;
    float moveSpeed = 10;
    float rotateSpeed = 10;
    int points = 10;
    bool onAttackNow = false;
    bool onHitNow = false;
    std::vector<Ref<AudioClip>> attackSounds;
    std::vector<Ref<AudioClip>> hitSounds;
    std::vector<Ref<AudioClip>> dieSounds;
    Ref<ParticleSystem> bloodParticles;
    Ref<Component> sendMessageComponent;
    std::string sendMessageAttacking = "AttackingMethod";
    std::string sendMessageWalking = "WalkingMethod";
    std::string sendMessageDying = "DyingMethod";
    std::string sendMessageOnHit = "OnHitMethod";
    std::string sendMessageOnStandingUp = "OnStandingUpMethod";
    bool showHPSlider = true;
    Ref<Slider> hpSlider;

    // Each read draws a clip at random from its list.
    AudioClip* attackSound() const;
    AudioClip* hitSound() const;
    AudioClip* dieSound() const;

    void Damage(float amount);

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Reflect(TypeBuilder<QV_Enemy>& t);

private:
    void Move();
    void Rotate();
    float Angle(const Vec3& forward, const Vec3& targetDirection, const Vec3& up) const;
    Routine OnAttack();
    Routine OnHit();
    void Die();
    // Enemy messages go to every component of sendMessageComponent's object; none need answer.
    void SendEnemyMessage(const std::string& message);
    void PlayEnemySound(const std::vector<Ref<AudioClip>>& clips);
};

}  // namespace cw
