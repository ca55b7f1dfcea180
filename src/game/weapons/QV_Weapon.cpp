#include "game/weapons/QV_Weapon.h"

#include "game/data/QV_Settings.h"
#include "game/enemies/QV_Enemy.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/weapons/QV_Weapons.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/ParticleSystem.h"

namespace cw {

// Runs when the rack first shows the clone (it is hidden right after cloning).
void QV_Weapon::Start() {
    player = Ref<QV_PlayerManager>(GetComponentInParent<QV_PlayerManager>());
    weapons = Ref<QV_Weapons>(GetComponentInParent<QV_Weapons>());

    const QV_Settings* settings = QV_Settings::Instance();
    const int layer = settings ? LayerMask::NameToLayer(engine(), settings->weaponLayer) : -1;
    if (layer < 0) return;
    gameObject().layer = layer;
    // Only the direct children: deeper parts keep the layers the template gave them.
    for (Transform* child : transform().children()) child->gameObject().layer = layer;
}

void QV_Weapon::Update() {
    if (!player || !particles) return;
    particles->SetEmissionEnabled(player->speed > ParticleSpeed);
}

// Hiding the weapon stops a waiting trigger hit; without this the lock would stay shut for good
// when a hit wears the type out and a repair shows the weapon again.
void QV_Weapon::OnDisable() { damaging = false; }

bool QV_Weapon::TooSlow() const { return attackOnMove && (!player || player->speed < MinHitSpeed); }

void QV_Weapon::OnTriggerStay(Collider& other) {
    QV_Enemy* enemy = other.gameObject().GetComponentInParent<QV_Enemy>();
    if (!enemy) return;
    if (TooSlow()) return;
    if (damaging) return;
    StartRoutine(Damage(Ref<QV_Enemy>(enemy)));
}

void QV_Weapon::OnCollisionEnter(const Collision& collision) {
    Collider* other = collision.collider.get();
    if (!other) return;
    QV_Enemy* enemy = other->gameObject().GetComponentInParent<QV_Enemy>();
    if (!enemy) return;
    if (TooSlow()) return;
    DamageInstant(*enemy);
}

Routine QV_Weapon::Damage(Ref<QV_Enemy> enemy) {
    damaging = true;
    if (enemy) enemy->Damage(attack);
    if (weapons) weapons->Damage(this, WearNumerator / durability);
    co_await WaitSeconds(TriggerHitDelay);
    damaging = false;
}

void QV_Weapon::DamageInstant(QV_Enemy& enemy) {
    damaging = true;
    enemy.Damage(attack);
    if (weapons) weapons->Damage(this, WearNumerator / durability);
    damaging = false;
}

}  // namespace cw
