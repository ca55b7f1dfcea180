/*
 * Runs an enemy from its distance to the car and a few shared flags. Update derives canAttack and
 * canMove from that distance, onAttackNow and onHitNow, then moves, turns and starts OnAttack.
 * OnAttack and OnHit are routines that hold their flag over several frames, so a strike or a
 * knockdown stops the walk. Damage starts OnHit and, once hp is used up, calls Die, which sets
 * died and reports to the car and to QV_WaveManager. Changes of state also go out as messages sent
 * by name.
 */
#include "game/enemies/QV_Enemy.h"

#include <cmath>

#include "game/data/QV_Settings.h"
#include "game/enemies/QV_ThrowedObject.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Messages.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleAudio.h"

namespace cw {

namespace {

// Every enemy sound is positional with the same range and level.
constexpr float kSoundMinDistance = 10;
constexpr float kSoundMaxDistance = 100;
constexpr float kSoundVolume = 0.5f;

constexpr float kTurnTolerance = 2;        // degrees
constexpr float kStrikeAt = 0.5f;          // of attackRate
constexpr float kStandingUpTime = 3;       // seconds
constexpr float kRemoveAfterDeath = 5;     // seconds
constexpr float kRamMinSpeed = 20;         // km/h
constexpr float kRamFullDamageSpeed = 50;  // km/h

// Null stands for an empty list, which has no valid index to draw; PlayEnemySound takes it as
// silence.
AudioClip* Pick(Random& random, const std::vector<Ref<AudioClip>>& clips) {
    if (clips.empty()) return nullptr;
    return clips[random.Range(0, static_cast<int>(clips.size()))].get();
}

QV_PlayerManager* FlowControllerCar() {
    QV_GamePlayManager* game = QV_GamePlayManager::Instance();
    return game ? game->playerVehicle.get() : nullptr;
}

}  // namespace

AudioClip* QV_Enemy::attackSound() const { return Pick(engine().random(), attackSounds); }
AudioClip* QV_Enemy::hitSound() const { return Pick(engine().random(), hitSounds); }
AudioClip* QV_Enemy::dieSound() const { return Pick(engine().random(), dieSounds); }

void QV_Enemy::Awake() {
    rigid = Ref<Rigidbody>(GetComponent<Rigidbody>());
    // Contacts cannot tip or spin the enemy; its heading changes only where Rotate turns the
    // transform.
    if (rigid) rigid->freezeRotationX = rigid->freezeRotationY = rigid->freezeRotationZ = true;

    QV_Settings* settings = QV_Settings::Instance();
    if (settings) {
        const int layer = LayerMask::NameToLayer(engine(), settings->enemyLayer);
        if (layer >= 0) gameObject().layer = layer;
    }

    if (showHPSlider && settings && settings->hpCanvas) {
        SceneObject* bar =
            Instantiate(*settings->hpCanvas, transform().position(), transform().rotation(), &transform());
        hpSlider = Ref<Slider>(bar->GetComponentInChildren<Slider>(true));
        if (hpSlider) {
            hpSlider->SetMaxValue(hp);
            hpSlider->SetValue(hp);
        }
    }

    if (bloodParticles) bloodParticles->SetEmissionEnabled(false);
}

void QV_Enemy::Update() {
    if (died) return;
    // Finding the car uses up this frame: walking and attacking begin with the next Update.
    if (!playerVehicle) {
        if (QV_PlayerManager* car = FlowControllerCar()) playerVehicle = Ref<QV_PlayerManager>(car);
        return;
    }

    QV_PlayerManager* target = FlowControllerCar();
    if (!target) target = playerVehicle.get();
    distance = glm::distance(transform().position(), target->transform().position());
    canAttack = distance <= attackDistance && !onHitNow;
    canMove = !onAttackNow && !onHitNow;
    // Sent only when canMove turns true, not on each walking frame. oldCanMove starts false by
    // default, so the first steps announce themselves too.
    if (canMove && !oldCanMove) SendEnemyMessage(sendMessageWalking);
    oldCanMove = canMove;
    if (canMove) Move();
    if (canRotate) Rotate();
    // onAttackNow keeps a second strike from starting while one is still running, since canAttack
    // stays true during it.
    if (canAttack && !onAttackNow) StartRoutine(OnAttack());
}

void QV_Enemy::Move() {
    transform().Translate(math::Forward * (moveSpeed * engine().timeState().deltaTime), Space::Self);
}

void QV_Enemy::Rotate() {
    if (!playerVehicle) return;
    const Vec3 f = transform().forward();
    const Vec3 d = playerVehicle->transform().position() - transform().position();
    // The turn has a fixed rate whatever the angle left, so without this tolerance the enemy would
    // swing to and fro around the target direction.
    if (math::Angle(f, d) <= kTurnTolerance) return;
    const float s = Angle(f, d, math::Up);
    if (s == 0) return;
    transform().Rotate(math::Up, s * rotateSpeed * engine().timeState().deltaTime, Space::Self);
}

// Gives the side to turn to, not an angle. With up (0, 1, 0) and forward (0, 0, 1), right is (1,
// 0, 0); a target direction of (3, 0, 4) then has p = 3 and returns 1. A target straight ahead or
// straight behind returns 0, and Rotate leaves the heading alone.
float QV_Enemy::Angle(const Vec3& forward, const Vec3& targetDirection, const Vec3& up) const {
    const Vec3 right = glm::cross(up, forward);
    const float p = glm::dot(right, targetDirection);
    if (p > 0) return 1;
    if (p < 0) return -1;
    return 0;
}

// One strike lasts attackRate seconds with the blow at half of it: at the default of 1 the damage
// falls after about 0.5 s, and the enemy may walk or strike again after about 1 s.
Routine QV_Enemy::OnAttack() {
    SendEnemyMessage(sendMessageAttacking);
    PlayEnemySound(attackSounds);
    onAttackNow = true;
    // With attackDamage 10 and randomizeAttackDamage 0.8 the blow costs between 8 and 10.
    const float randomizedAttackDamage = attackDamage * engine().random().Range(randomizeAttackDamage, 1.0f);

    float elapsedTime = 0;
    while (elapsedTime < attackRate * kStrikeAt) {
        elapsedTime += engine().timeState().deltaTime;
        co_await NextFrame();
    }

    // Tested again because Update went on during the wait: a car that has left the range, a
    // knockdown or the enemy's own death, which clears canAttack, cancels the blow.
    if (canAttack && !onHitNow) {
        if (canThrowObjects) {
            if (throwObject && throwLocation) {
                QV_ThrowedObject* thrown =
                    Instantiate(*throwObject, throwLocation->position(), throwLocation->rotation());
                if (thrown) thrown->damage = randomizedAttackDamage;
            }
        } else if (distance <= attackDistance && playerVehicle) {
            playerVehicle->ChangeHP(-randomizedAttackDamage);
        }
    }

    while (elapsedTime < attackRate) {
        elapsedTime += engine().timeState().deltaTime;
        co_await NextFrame();
    }
    onAttackNow = false;
}

// The knockdown has two parts: standUpRate seconds down, then kStandingUpTime to get up, 6 s in
// all by default. onHitNow holds for both, so further damage lowers hp but does not start the
// routine again.
Routine QV_Enemy::OnHit() {
    SendEnemyMessage(sendMessageOnHit);
    PlayEnemySound(hitSounds);
    onHitNow = true;
    canRotate = false;
    if (bloodParticles) {
        bloodParticles->SetEmissionEnabled(true);
        bloodParticles->Play(true);
    }

    float elapsedTime = 0;
    while (elapsedTime < standUpRate) {
        elapsedTime += engine().timeState().deltaTime;
        co_await NextFrame();
    }

    if (bloodParticles) {
        bloodParticles->SetEmissionEnabled(false);
        bloodParticles->Play(false);
    }
    // Killed while down: it must not announce standing up. Die has already cleared onHitNow, and
    // Update returns early for the dead, so canRotate no longer turns it.
    if (died) {
        canRotate = true;
        co_return;
    }
    SendEnemyMessage(sendMessageOnStandingUp);
    co_await WaitSeconds(kStandingUpTime);
    onHitNow = false;
    canRotate = true;
}

void QV_Enemy::Damage(float amount) {
    if (died) return;
    hp -= amount;

    QV_Settings* settings = QV_Settings::Instance();
    if (settings && settings->pointsCanvas) {
        SceneObject* popup = Instantiate(*settings->pointsCanvas, transform().position(), math::Identity());
        // Whole numbers by truncation, as everywhere the game turns a float into a shown number.
        SendMessage(*popup, "Display", Arg(static_cast<int>(amount)), Receiver::Required);
    }

    if (showHPSlider && hpSlider) hpSlider->SetValue(hp);
    if (!onHitNow) StartRoutine(OnHit());
    if (hp <= 0) Die();
}

void QV_Enemy::Die() {
    // Set before anything else, so that a Damage call arriving from here on returns at once and
    // the kill is paid and counted once.
    died = true;
    canMove = canRotate = canAttack = onAttackNow = onHitNow = false;
    Destroy(&gameObject(), kRemoveAfterDeath);
    SendEnemyMessage(sendMessageDying);
    PlayEnemySound(dieSounds);

    // Killed before it had looked for the car (in its first frames): the car the flow controller holds
    // now is the one to pay. With no car at all there is nobody to pay, but the kill still counts.
    QV_PlayerManager* car = playerVehicle ? playerVehicle.get() : FlowControllerCar();
    if (car) car->ChangeScore(points);
    if (QV_WaveManager* waves = QV_WaveManager::Instance()) waves->EnemyKiled(this);
}

void QV_Enemy::OnCollisionEnter(const Collision& collision) {
    if (died || !collision.gameObject) return;
    QV_PlayerManager* p = collision.gameObject->GetComponentInParent<QV_PlayerManager>();
    if (!p || p->speed < kRamMinSpeed) return;
    // Scales with speed and has no upper limit: a car with damage 40 deals 20 at 25 km/h, 40 at 50
    // and 80 at 100.
    Damage(p->damage * p->speed / kRamFullDamageSpeed);
}

void QV_Enemy::SendEnemyMessage(const std::string& message) {
    if (sendMessageComponent) SendMessage(sendMessageComponent->gameObject(), message);
}

void QV_Enemy::PlayEnemySound(const std::vector<Ref<AudioClip>>& clips) {
    // A template without clips for this sound stays silent.
    AudioClip* named = Pick(engine().random(), clips);
    // Drawn apart from the name above, so the source may carry another clip's name. Each sound
    // takes two draws from the engine's random, which attack damage and spawn positions also use;
    // dropping one would shift those that follow.
    AudioClip* clip = Pick(engine().random(), clips);
    if (!clip) return;
    CreateAudioSource(gameObject(), named ? named->name : clip->name, kSoundMinDistance, kSoundMaxDistance,
                      kSoundVolume, clip, false, true, true);
}

}  // namespace cw
