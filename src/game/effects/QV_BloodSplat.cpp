/*
 * Widens a splat, lets it lie and fades it, all by its age. Awake records the full scale and each
 * part's own alpha, and Update works from those recorded values every frame, so no error builds up
 * and parts of different opacity keep their proportions.
 */
#include "game/effects/QV_BloodSplat.h"

#include <algorithm>

#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace cw {

void QV_BloodSplat::Awake() {
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>()) parts_.push_back({Ref<MeshRenderer>(r), r->color.a});
    fullScale_ = transform().localScale();
    transform().SetLocalScale(fullScale_ * Vec3(0.2f, 1, 0.2f));
    Destroy(&gameObject(), lifeTime);
}

void QV_BloodSplat::Update() {
    age_ += engine().timeState().deltaTime;
    const float grown = growTime > 0 ? std::min(age_ / growTime, 1.0f) : 1.0f;
    // Eases out from a fifth of the full width: halfway through the growth this is 0.2 + 0.8 *
    // 0.75 = 0.8.
    const float spread = 0.2f + 0.8f * (1 - (1 - grown) * (1 - grown));
    transform().SetLocalScale(fullScale_ * Vec3(spread, 1, spread));
    const float left = fadeTime > 0 ? std::clamp((lifeTime - age_) / fadeTime, 0.0f, 1.0f) : 1.0f;
    for (Part& p : parts_)
        if (p.renderer) p.renderer->color.a = p.alpha * left;
}

}  // namespace cw
