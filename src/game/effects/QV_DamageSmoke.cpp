/*
 * Maps the car's remaining share of health to the emission rate and start color of a particle
 * system on the same object.
 */
#include "game/effects/QV_DamageSmoke.h"

#include <algorithm>

#include "game/gameplay/QV_PlayerManager.h"
#include "platform/render/ParticleSystem.h"

namespace cw {

void QV_DamageSmoke::Start() {
    player_ = GetComponentInParent<QV_PlayerManager>();
    smoke_ = GetComponent<ParticleSystem>();
    if (ParticleSystem* s = smoke_.get()) s->SetEmissionEnabled(false);
}

void QV_DamageSmoke::Update() {
    const QV_PlayerManager* p = player_.get();
    ParticleSystem* s = smoke_.get();
    if (!p || !s) return;
    // Health above the earlier peak raises what counts as full.
    full_ = std::max(full_, p->hp);
    const float left = full_ > 0 ? p->hp / full_ : 1;
    if (left >= lightBelow) {
        s->SetEmissionEnabled(false);
        return;
    }
    // With thresholds 0.6 and 0.25, a share of 0.425 gives k = 0.5, so 17.5 particles per second
    // at the default rates.
    const float k = heavyBelow < lightBelow ? math::Clamp01((lightBelow - left) / (lightBelow - heavyBelow)) : 1;
    s->SetEmissionEnabled(true);
    s->emission.rateOverTime = math::Lerp(lightRate, heavyRate, k);
    s->startColor = Color::Lerp(lightColor, heavyColor, k);
}

}  // namespace cw
