// The fields and operations the enemy components and assets offer to data files. They live here,
// not in each component's source, so that only these files compile the reflection templates.

#include "game/enemies/QV_Enemy.h"
#include "game/enemies/QV_EnemyCorpse.h"
#include "game/enemies/QV_EnemyData.h"
#include "game/enemies/QV_ThrowedObject.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/enemies/QV_ZombieAnimator.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Reflect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"

namespace cw {

// Settings and running state are registered side by side, so a value from data for canMove,
// canAttack or distance lasts only until a live Update with a car recomputes it, and rigid is
// replaced in Awake. hp has to be in place before Awake, which takes the slider's maximum from it.
// Damage is the one operation offered: Die is private and reached only through it, so the died
// check there keeps an enemy from being paid for and counted twice.
void QV_Enemy::Reflect(TypeBuilder<QV_Enemy>& t) {
    t.Field("playerVehicle", &QV_Enemy::playerVehicle)
        .Field("rigid", &QV_Enemy::rigid)
        .Field("enemyName", &QV_Enemy::enemyName)
        .Field("canMove", &QV_Enemy::canMove)
        .Field("canRotate", &QV_Enemy::canRotate)
        .Field("canAttack", &QV_Enemy::canAttack)
        .Field("canThrowObjects", &QV_Enemy::canThrowObjects)
        .Field("throwObject", &QV_Enemy::throwObject)
        .Field("throwLocation", &QV_Enemy::throwLocation)
        .Field("hp", &QV_Enemy::hp)
        .Field("attackDamage", &QV_Enemy::attackDamage)
        .Field("attackDistance", &QV_Enemy::attackDistance)
        .Field("attackRate", &QV_Enemy::attackRate)
        .Field("randomizeAttackDamage", &QV_Enemy::randomizeAttackDamage)
        .Field("standUpRate", &QV_Enemy::standUpRate)
        .Field("died", &QV_Enemy::died)
        .Field("oldCanMove", &QV_Enemy::oldCanMove)
        .Field("distance", &QV_Enemy::distance)
        .Field("moveSpeed", &QV_Enemy::moveSpeed)
        .Field("rotateSpeed", &QV_Enemy::rotateSpeed)
        .Field("points", &QV_Enemy::points)
        .Field("onAttackNow", &QV_Enemy::onAttackNow)
        .Field("onHitNow", &QV_Enemy::onHitNow)
        .Field("attackSounds", &QV_Enemy::attackSounds)
        .Field("hitSounds", &QV_Enemy::hitSounds)
        .Field("dieSounds", &QV_Enemy::dieSounds)
        .Field("bloodParticles", &QV_Enemy::bloodParticles)
        .Field("sendMessageComponent", &QV_Enemy::sendMessageComponent)
        .Field("sendMessageAttacking", &QV_Enemy::sendMessageAttacking)
        .Field("sendMessageWalking", &QV_Enemy::sendMessageWalking)
        .Field("sendMessageDying", &QV_Enemy::sendMessageDying)
        .Field("sendMessageOnHit", &QV_Enemy::sendMessageOnHit)
        .Field("sendMessageOnStandingUp", &QV_Enemy::sendMessageOnStandingUp)
        .Field("showHPSlider", &QV_Enemy::showHPSlider)
        .Field("hpSlider", &QV_Enemy::hpSlider)
        .Op("Damage", &QV_Enemy::Damage);
}

// Nothing to offer: the enemy is looked up in Awake, and laidDown starts false and changes only in
// LateUpdate.
void QV_EnemyCorpse::Reflect(TypeBuilder<QV_EnemyCorpse>&) {}

void QV_EnemyData::Reflect(TypeBuilder<QV_EnemyData>& t) {
    t.Field("enemyName", &QV_EnemyData::enemyName).Field("enemyAmount", &QV_EnemyData::enemyAmount);
}

// lifeTime is read once, in OnEnable, so it has to be set before the projectile is enabled. A
// damage value from data does not survive an enemy's throw, as QV_Enemy::OnAttack overwrites it
// right after Instantiate.
void QV_ThrowedObject::Reflect(TypeBuilder<QV_ThrowedObject>& t) {
    t.Field("speed", &QV_ThrowedObject::speed)
        .Field("lifeTime", &QV_ThrowedObject::lifeTime)
        .Field("damage", &QV_ThrowedObject::damage)
        .Field("particle", &QV_ThrowedObject::particle);
}

// Spawn rebuilds data but adds to totalEnemies without resetting it, and killedEnemies and score
// also go on from the values they have. If totalEnemies started at 2, five spawned enemies would
// make it 7, and the fifth kill would not finish the game.
void QV_WaveManager::Reflect(TypeBuilder<QV_WaveManager>& t) {
    t.Field("spawnableAreas", &QV_WaveManager::spawnableAreas)
        .Field("score", &QV_WaveManager::score)
        .Field("killedEnemies", &QV_WaveManager::killedEnemies)
        .Field("totalEnemies", &QV_WaveManager::totalEnemies)
        .Field("data", &QV_WaveManager::data);
}

// QV_Enemy does not call these operations directly; it sends messages by name to the object of its
// sendMessageComponent. The default names in QV_Enemy.h, such as WalkingMethod, are not among the
// ones registered here, such as WalkingAnim.
void QV_ZombieAnimator::Reflect(TypeBuilder<QV_ZombieAnimator>& t) {
    t.Field("animator", &QV_ZombieAnimator::animator)
        .Field("moving", &QV_ZombieAnimator::moving)
        .Field("attacking", &QV_ZombieAnimator::attacking)
        .Field("dying", &QV_ZombieAnimator::dying)
        .Field("hit", &QV_ZombieAnimator::hit)
        .Field("standingUp", &QV_ZombieAnimator::standingUp)
        .Op("WalkingAnim", &QV_ZombieAnimator::WalkingAnim)
        .Op("AttackAnim", &QV_ZombieAnimator::AttackAnim)
        .Op("DyingAnim", &QV_ZombieAnimator::DyingAnim)
        .Op("OnHitAnim", &QV_ZombieAnimator::OnHitAnim)
        .Op("OnStandingUpAnim", &QV_ZombieAnimator::OnStandingUpAnim);
}

}  // namespace cw
