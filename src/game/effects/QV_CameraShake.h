// Shakes the main camera inside its rig after hard hits and kills. Trauma (0..1) is added per
// event and decays linearly in unscaled time; the offset is trauma squared times `maxOffset` and the
// strength the player chose in the options, in a smooth, seed-free wobble, so a shake does not draw
// on the game's random numbers. When trauma
// runs out the offset is exactly zero and the camera is put back exactly where it was. A pause
// (time scale 0) holds the shake.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class PrefStore;

class QV_CameraShake : public Component {
public:
    float maxOffset = 0.6f;  // m at full trauma
    float decay = 2.5f;      // trauma lost per second: a full shake lasts 0.4 s
    float frequency = 22;    // wobbles per second

    void AddTrauma(float amount);
    // The player's choice of how hard the camera shakes, in [0, 1]; full on a fresh store.
    static float StoredStrength(const PrefStore& prefs);

    float trauma() const { return trauma_; }
    const Vec3& offset() const { return offset_; }

    void LateUpdate() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<QV_CameraShake>& t);

private:
    void Restore();
    float trauma_ = 0;
    float phase_ = 0;
    float strength_ = 1;  // the stored choice, read as each shake begins
    Vec3 offset_{0};
    Vec3 base_{0};
    Ref<Transform> target_;
};

}  // namespace cw
