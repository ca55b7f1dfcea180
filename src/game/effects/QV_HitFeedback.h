// What a run's hits and kills sound and feel like, one per level (in the HUD): the coin clip for
// the kills that pay, the impact clip and a camera shake scaled by speed for the car's hard
// contacts (props, walls, other cars), the crunch and a stronger shake for a zombie run down; a
// controller rumbles with the shake. The kills of one frame are heard as one coin (and one
// crunch), louder for more. A blood splat is laid where each zombie dies. The player's own sounds
// play unpositioned on this object, so they are heard wherever the camera is. It gives the
// spawned car a QV_CarImpacts to learn of the car's contacts.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_CameraShake;
class QV_PadRumble;
class QV_Enemy;
class QV_PlayerManager;

class QV_HitFeedback : public Component {
public:
    Ref<AudioClip> coinSound;
    Ref<AudioClip> impactSound;
    Ref<AudioClip> crunchSound;
    Ref<QV_CameraShake> shake;
    Ref<QV_PadRumble> rumble;  // pulsed as hard as the camera shakes
    Ref<SceneObject> bloodSplat;  // template laid on the ground where a zombie dies
    float coinVolume = 0.5f;
    float impactMinSpeed = 6;    // m/s into the contact: softer contacts are not "hard"
    float impactFullSpeed = 20;  // m/s at which the impact is at full volume and shake
    float impactShake = 0.5f;    // trauma at full impact
    float killShake = 0.15f;
    float ramKillShake = 0.45f;

    // A hard contact of the car at `speed` m/s into it.
    void CarHit(float speed);
    // A zombie killed by ramming.
    void RamKill(QV_Enemy& enemy);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    AudioSource* source() const { return source_.get(); }

    static void Reflect(TypeBuilder<QV_HitFeedback>& t);

private:
    void QV_GamePlayManager_OnPlayerSpawned(QV_PlayerManager* Player);
    void QV_WaveManager_OnEnemyKilled(QV_Enemy* enemy);
    void Shake(float trauma);
    Ref<AudioSource> source_;
    int coinsDue_ = 0, crunchesDue_ = 0;  // kills of this frame, heard at its end
};

}  // namespace cw
