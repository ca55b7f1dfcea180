/*
 * Turns kills and car contacts into sound, camera shake, rumble and blood splats. Kills arrive
 * through the wave manager's static event, while contacts and ramming kills come in as direct
 * calls. Shake and rumble respond at once, but coin and crunch sounds are only counted and then
 * played together in LateUpdate.
 */
#include "game/effects/QV_HitFeedback.h"

#include <algorithm>
#include <cmath>

#include "game/effects/QV_CameraShake.h"
#include "game/effects/QV_CarImpacts.h"
#include "game/effects/QV_PadRumble.h"
#include "game/enemies/QV_Enemy.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Instantiate.h"

namespace cw {

void QV_HitFeedback::Awake() {
    AudioSource* s = gameObject().AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->spatialBlend = 0;
    source_ = s;
}

void QV_HitFeedback::OnEnable() {
    QV_GamePlayManager::OnPlayerSpawned.Add(this, &QV_HitFeedback::QV_GamePlayManager_OnPlayerSpawned);
    QV_WaveManager::OnEnemyKilled.Add(this, &QV_HitFeedback::QV_WaveManager_OnEnemyKilled);
}

void QV_HitFeedback::OnDisable() {
    QV_GamePlayManager::OnPlayerSpawned.Remove(this, &QV_HitFeedback::QV_GamePlayManager_OnPlayerSpawned);
    QV_WaveManager::OnEnemyKilled.Remove(this, &QV_HitFeedback::QV_WaveManager_OnEnemyKilled);
}

void QV_HitFeedback::QV_GamePlayManager_OnPlayerSpawned(QV_PlayerManager* Player) {
    if (!Player) return;
    // An existing component is reused, so a car announced twice does not report each contact
    // twice.
    QV_CarImpacts* impacts = Player->GetComponent<QV_CarImpacts>();
    if (!impacts) impacts = Player->gameObject().AddComponent<QV_CarImpacts>();
    impacts->feedback = this;
}

void QV_HitFeedback::QV_WaveManager_OnEnemyKilled(QV_Enemy* enemy) {
    ++coinsDue_;
    Shake(killShake);
    if (enemy && bloodSplat) {
        // Turned by where it lies, not by the game's random numbers, which the run depends on.
        const Vec3 at = enemy->transform().position();
        // The same position gives the same angle: x = 10, z = 2 makes 370 + 106 = 476, which wraps
        // to 116 degrees.
        const float turn = std::fmod(std::abs(at.x * 37.0f + at.z * 53.0f), 360.0f);
        // Raised 3 cm so the flat splat does not lie in the same plane as the ground.
        Instantiate(*bloodSplat, Vec3(at.x, at.y + 0.03f, at.z), math::Euler(0, turn, 0));
    }
}

void QV_HitFeedback::CarHit(float speed) {
    // Written as a negated comparison so that a NaN speed is turned away too.
    if (!(speed >= impactMinSpeed)) return;
    // With a full speed of 20, a contact at 10 m/s has strength 0.5: volume 0.675 and half of
    // impactShake.
    const float strength = std::clamp(speed / impactFullSpeed, 0.0f, 1.0f);
    if (source_ && impactSound) source_->PlayOneShot(impactSound.get(), 0.35f + 0.65f * strength);
    Shake(impactShake * strength);
}

void QV_HitFeedback::RamKill(QV_Enemy&) {
    ++crunchesDue_;
    Shake(ramKillShake);
}

// The kills of one frame ring one coin and one crunch, louder for more of them but never their
// sum: the same clip started many times at once only grows harsh and clips.
void QV_HitFeedback::LateUpdate() {
    auto play = [this](const Ref<AudioClip>& clip, float volume, int count) {
        // Each doubling of the count adds half the base volume, up to 1: at 0.5, two kills play at
        // 0.75 and four at 1.
        if (count > 0 && source_ && clip)
            source_->PlayOneShot(clip.get(), std::min(1.0f, volume * (1 + 0.5f * std::log2(static_cast<float>(count)))));
    };
    play(coinSound, coinVolume, coinsDue_);
    play(crunchSound, 1, crunchesDue_);
    // Cleared even when nothing could play, so missed sounds do not pile up for a later frame.
    coinsDue_ = crunchesDue_ = 0;
}

void QV_HitFeedback::Shake(float trauma) {
    if (shake) shake->AddTrauma(trauma);
    if (rumble) rumble->Pulse(trauma);
}

}  // namespace cw
