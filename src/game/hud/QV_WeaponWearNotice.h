// Tells the player, on the HUD's info toast, when a weapon of the run's car runs low and when it
// is worn out and taken off: otherwise the spikes just vanish mid-run. Only owned weapons are
// watched, and only changes during the run are told (a car that starts worn is not news).
// "{weapon}" in the texts stands for the weapon's name. `sound` plays with each notice, softer for
// a weapon running low.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class AudioClip;
class QV_Weapons;
struct QV_WeaponData;

class QV_WeaponWearNotice : public Component {
public:
    float lowCondition = 1.0f / 3;  // the share of its condition left at which a weapon runs low
    std::string lowTitle = "{weapon} wearing out";
    std::string lowText = "Repair it in the garage";
    std::string wornTitle = "{weapon} worn out";
    std::string wornText = "It is off the car until you repair it in the garage";
    Ref<AudioClip> sound;
    float volume = 0.8f;

    AudioSource* source() const { return source_.get(); }

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<QV_WeaponWearNotice>& t);

private:
    enum Level { kFine, kLow, kWorn };
    Level LevelOf(const QV_WeaponData& type) const;
    Ref<AudioSource> source_;
    Ref<QV_Weapons> rack_;
    // Per weapon type of the rack, as last seen: looked at again only when the wear moves (the
    // store is read through on every look).
    std::vector<Level> levels_;
    std::vector<float> wear_;
};

}  // namespace cw
