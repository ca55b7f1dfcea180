/*
 * Keeps the car's health, armor and score, and ends the run when health reaches zero. A hard
 * collision on a chosen layer becomes a negative amount that goes to ChangeArmor while armor is
 * left and to ChangeHP otherwise. ChangeHP calls Die, which reports the failure to the game flow
 * and sets off the explosion. Once died is set, all three Change methods ignore further calls, so
 * the score paid out cannot move after death.
 */
#include "game/gameplay/QV_PlayerManager.h"

#include <algorithm>
#include <cmath>

#include "game/data/QV_Settings.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Messages.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace cw {

void QV_PlayerManager::Awake() {
    carController = GetComponent<VehicleController>();
    rigid = GetComponent<Rigidbody>();
    if (QV_Settings* s = QV_Settings::Instance()) gameObject().tag = s->playerTag;
}

void QV_PlayerManager::OnEnable() {
    QV_Settings* s = QV_Settings::Instance();
    if (!s) return;
    // Wheels sit on their own layer so that their casts and the contact damage ignore each other.
    const int layer = LayerMask::NameToLayer(engine(), s->wheelColliderLayer);
    // A negative index means the name matches no layer; the wheels then keep the layer they have.
    if (layer < 0) return;
    for (WheelCollider* w : gameObject().GetComponentsInChildren<WheelCollider>()) w->gameObject().layer = layer;
}

// Converts metres per second to km/h: 10 m/s shows as 36.
void QV_PlayerManager::Update() { speed = rigid ? glm::length(rigid->velocity()) * 3.6f : 0.0f; }

void QV_PlayerManager::ChangeHP(float amount) {
    if (died) return;
    // The amount is signed. From 50, a change of -60 stops at 0 and kills, while +70 stops at 100.
    hp = std::clamp(hp + amount, 0.0f, 100.0f);
    if (hp <= 0) Die();
}

void QV_PlayerManager::ChangeArmor(float amount) {
    if (died) return;
    // Armor has a floor of 0 but, unlike health, no upper limit.
    armor = std::max(armor + amount, 0.0f);
}

void QV_PlayerManager::ChangeScore(int amount) {
    if (died) return;
    currentScore += static_cast<float>(amount);
    QV_Settings* s = QV_Settings::Instance();
    if (s && s->pointsCanvas) {
        SceneObject* popup = Instantiate(*s->pointsCanvas, transform().position(), math::Identity());
        // The popup shows the amount asked for, not the change that remains after the floor: with
        // a score of 10, an amount of -25 shows -25 and leaves 0.
        SendMessage(*popup, "Display", Arg(amount), Receiver::Required);
    }
    currentScore = std::max(currentScore, 0.0f);
}

void QV_PlayerManager::Die() {
    // Set before FinishGame, whose event listeners may call back into this car.
    died = true;
    if (QV_GamePlayManager* gm = QV_GamePlayManager::Instance()) gm->FinishGame(false);
    QV_Settings* s = QV_Settings::Instance();
    if (s && s->explosion) Instantiate(*s->explosion, transform().position(), transform().rotation(), &transform());
}

void QV_PlayerManager::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !takeDamageFromLayer.Contains(collision.gameObject->layer)) return;
    // The contact list must not be empty, because front() is read below.
    if (collision.contacts.empty()) return;
    Vec3 v = collision.relativeVelocity;
    const Vec3 up = transform().up();
    const Vec3 n = collision.contacts.front().normal;
    // Landing on the ground or being dropped on keeps nothing; a hit from the side keeps it all.
    v *= 1.0f - std::fabs(glm::dot(up, n));
    const float length = glm::length(v);
    // A hit fully along the up axis leaves no velocity, and the zero vector avoids dividing by
    // zero.
    const Vec3 direction = length > 1e-5f ? v / length : Vec3(0);
    const float s = length * std::fabs(glm::dot(n, direction));
    // The part of the speed along the contact normal decides whether a hit counts, but the damage
    // uses the whole remaining speed. At 12 with half of it along the normal, s is 6, which
    // passes, and the amount is -6. Written as a negation, the test also rejects NaN.
    if (!(s >= 5.0f)) return;
    const float amount = -0.5f * length;
    // One hit is charged to one pool only: with 5 armor left, a hit of 20 empties the armor and
    // leaves health untouched.
    if (armor > 0)
        ChangeArmor(amount);
    else
        ChangeHP(amount);
}

}  // namespace cw
