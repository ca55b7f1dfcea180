// The fields and operations the effect components offer to data files. They live here, not in each
// component's source, so that only these files compile the reflection templates.

#include "game/effects/QV_BloodSplat.h"
#include "game/effects/QV_ButtonClicks.h"
#include "game/effects/QV_CameraShake.h"
#include "game/effects/QV_PadRumble.h"
#include "game/effects/QV_DamageSmoke.h"
#include "game/effects/QV_HitFeedback.h"
#include "game/effects/QV_HitStop.h"
#include "game/effects/QV_Music.h"
#include "game/effects/QV_OccluderFade.h"
#include "game/effects/QV_RamLaunch.h"
#include "game/effects/QV_SkidMarks.h"
#include "platform/content/Reflect.h"

namespace cw {

// Only the three times can be set from data; the parts, full scale and age are the splat's running
// state. With the defaults the fade takes the last 3 of 8 seconds, so it begins at 5.
void QV_BloodSplat::Reflect(TypeBuilder<QV_BloodSplat>& t) {
    t.Field("lifeTime", &QV_BloodSplat::lifeTime)
        .Field("growTime", &QV_BloodSplat::growTime)
        .Field("fadeTime", &QV_BloodSplat::fadeTime);
}

void QV_SkidMarks::Reflect(TypeBuilder<QV_SkidMarks>& t) {
    t.Field("minSlip", &QV_SkidMarks::minSlip)
        .Field("width", &QV_SkidMarks::width)
        .Field("height", &QV_SkidMarks::height)
        .Field("lifeTime", &QV_SkidMarks::lifeTime)
        .Field("fadeTime", &QV_SkidMarks::fadeTime)
        .Field("maxStrips", &QV_SkidMarks::maxStrips)
        .Field("color", &QV_SkidMarks::color);
}

// Both thresholds are shares of the most health seen, not hit points. Update blends between them,
// so heavyBelow belongs under lightBelow: otherwise there is no range to blend over and the smoke
// starts at its heavy rate and color.
void QV_DamageSmoke::Reflect(TypeBuilder<QV_DamageSmoke>& t) {
    t.Field("lightBelow", &QV_DamageSmoke::lightBelow)
        .Field("heavyBelow", &QV_DamageSmoke::heavyBelow)
        .Field("lightRate", &QV_DamageSmoke::lightRate)
        .Field("heavyRate", &QV_DamageSmoke::heavyRate)
        .Field("lightColor", &QV_DamageSmoke::lightColor)
        .Field("heavyColor", &QV_DamageSmoke::heavyColor);
}

// Each clip is tested before it plays, so leaving one unset silences only that sound.
void QV_ButtonClicks::Reflect(TypeBuilder<QV_ButtonClicks>& t) {
    t.Field("clip", &QV_ButtonClicks::clip)
        .Field("volume", &QV_ButtonClicks::volume)
        .Field("moveClip", &QV_ButtonClicks::moveClip)
        .Field("moveVolume", &QV_ButtonClicks::moveVolume);
}

// The offset grows with trauma squared: at the default maxOffset of 0.6, a trauma of 0.5 moves the
// camera at most 0.15 m along an axis. The player's strength is left out because it comes from the
// preference store.
void QV_CameraShake::Reflect(TypeBuilder<QV_CameraShake>& t) {
    t.Field("maxOffset", &QV_CameraShake::maxOffset)
        .Field("decay", &QV_CameraShake::decay)
        .Field("frequency", &QV_CameraShake::frequency);
}

// The gain applies to Pulse only; health losses are divided by fullDamageLoss and skip it. By
// default a strength of 0.5 lasts 0.08 + 0.22 * 0.5 = 0.19 s.
void QV_PadRumble::Reflect(TypeBuilder<QV_PadRumble>& t) {
    t.Field("gain", &QV_PadRumble::gain)
        .Field("shortest", &QV_PadRumble::shortest)
        .Field("longest", &QV_PadRumble::longest)
        .Field("fullDamageLoss", &QV_PadRumble::fullDamageLoss);
}

// The clips, template, shake and rumble are each tested before use, so any may stay unset. The
// shake values are trauma and also drive the rumble: 0.45 reaches the pad as 0.72 with its default
// gain of 1.6.
void QV_HitFeedback::Reflect(TypeBuilder<QV_HitFeedback>& t) {
    t.Field("coinSound", &QV_HitFeedback::coinSound)
        .Field("impactSound", &QV_HitFeedback::impactSound)
        .Field("crunchSound", &QV_HitFeedback::crunchSound)
        .Field("shake", &QV_HitFeedback::shake)
        .Field("rumble", &QV_HitFeedback::rumble)
        .Field("bloodSplat", &QV_HitFeedback::bloodSplat)
        .Field("coinVolume", &QV_HitFeedback::coinVolume)
        .Field("impactMinSpeed", &QV_HitFeedback::impactMinSpeed)
        .Field("impactFullSpeed", &QV_HitFeedback::impactFullSpeed)
        .Field("impactShake", &QV_HitFeedback::impactShake)
        .Field("killShake", &QV_HitFeedback::killShake)
        .Field("ramKillShake", &QV_HitFeedback::ramKillShake);
}

// The duration is in unscaled seconds, so the slow motion does not stretch itself: 0.4 s at a
// scale of 0.3 lets 0.12 s of game time pass.
void QV_HitStop::Reflect(TypeBuilder<QV_HitStop>& t) {
    t.Field("kills", &QV_HitStop::kills)
        .Field("within", &QV_HitStop::within)
        .Field("slowScale", &QV_HitStop::slowScale)
        .Field("duration", &QV_HitStop::duration)
        .Field("inHeadlessRuns", &QV_HitStop::inHeadlessRuns);
}

// OnEnable copies both to the audio source, so a later change is not heard until the component is
// enabled again.
void QV_Music::Reflect(TypeBuilder<QV_Music>& t) {
    t.Field("clip", &QV_Music::clip).Field("volume", &QV_Music::volume);
}

// The faded alpha is a share of each mesh's own: at 0.3, a mesh with alpha 0.8 goes down to 0.24.
void QV_OccluderFade::Reflect(TypeBuilder<QV_OccluderFade>& t) {
    t.Field("layers", &QV_OccluderFade::layers)
        .Field("fadedAlpha", &QV_OccluderFade::fadedAlpha)
        .Field("fadeTime", &QV_OccluderFade::fadeTime)
        .Field("clearance", &QV_OccluderFade::clearance)
        .Field("aimHeight", &QV_OccluderFade::aimHeight);
}

void QV_RamLaunch::Reflect(TypeBuilder<QV_RamLaunch>& t) {
    t.Field("body", &QV_RamLaunch::body)
        .Field("carSpeedFactor", &QV_RamLaunch::carSpeedFactor)
        .Field("lift", &QV_RamLaunch::lift)
        .Field("spin", &QV_RamLaunch::spin)
        .Field("gravity", &QV_RamLaunch::gravity)
        .Field("removeAfter", &QV_RamLaunch::removeAfter);
}

}  // namespace cw
