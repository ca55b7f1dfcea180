// Red at the screen's edges when the player's car is hurt: a flash when it loses health or
// armour, stronger for a bigger loss, and a slow glow while its health is low. It only sets the
// alpha of `group` (the edges' CanvasGroup), so a run plays out the same with or without it. The
// flash fades in unscaled time, so slow motion does not stretch it; a pause holds it.
#pragma once

#include "game/gameplay/CarLossWatch.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class CanvasGroup;

class QV_DamageFlash : public Component {
public:
    Ref<CanvasGroup> group;
    float fullFlashLoss = 30;      // health and armour lost at once for a flash at full alpha
    float weakestFlash = 0.25f;    // the alpha of a flash for the smallest loss
    float fadeTime = 0.45f;        // unscaled seconds a full flash takes to fade out
    float lowHealth = 25;          // at or under this health (and above none) the edges glow
    float lowHealthAlpha = 0.3f;   // the glow's alpha at its brightest
    float pulsesPerSecond = 1.2f;

    void LateUpdate() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<QV_DamageFlash>& t);

private:
    void Show(float a);
    CarLossWatch losses_;
    float flash_ = 0, phase_ = 0;
};

}  // namespace cw
