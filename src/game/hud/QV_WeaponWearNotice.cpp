/*
 * Watches the wear of the current car's weapons by polling after the frame's updates. The first
 * look at a rack only records levels and wear; later frames compare against that record and give a
 * notice when a weapon reaches a worse level. The record is rebuilt when the rack changes.
 */
#include "game/hud/QV_WeaponWearNotice.h"

#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_UIInfo.h"
#include "game/hud/TextSlots.h"
#include "game/weapons/QV_Weapons.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace cw {

void QV_WeaponWearNotice::Awake() {
    AudioSource* s = gameObject().AddComponent<AudioSource>();
    s->playOnAwake = false;
    // No spatial blend: the notice sounds equally loud wherever this object is.
    s->spatialBlend = 0;
    source_ = s;
}

// Reads rack_, which must be set. With a maximum of 100 and a third as the limit, damage 60 leaves
// 40 and is fine, 70 leaves 30 and is low, 100 is worn.
QV_WeaponWearNotice::Level QV_WeaponWearNotice::LevelOf(const QV_WeaponData& type) const {
    if (!PrefStore::Of(engine()).HasKey(rack_->WeaponKey(type.weaponName))) return kFine;
    if (type.weaponDamaged >= type.weaponMaxHP) return kWorn;
    return type.weaponMaxHP - type.weaponDamaged < type.weaponMaxHP * lowCondition ? kLow : kFine;
}

void QV_WeaponWearNotice::LateUpdate() {
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    QV_PlayerManager* car = gm ? gm->playerVehicle.get() : nullptr;
    QV_Weapons* rack = car ? car->GetComponent<QV_Weapons>() : nullptr;
    if (rack != rack_.get() || !rack || levels_.size() != rack->weapons.size()) {
        // Set before the loop below, because LevelOf builds its store key from rack_.
        rack_ = rack;
        levels_.clear();
        wear_.clear();
        if (rack)
            for (const QV_WeaponData& type : rack->weapons) {
                levels_.push_back(LevelOf(type));
                wear_.push_back(type.weaponDamaged);
            }
        return;
    }
    for (size_t i = 0; i < levels_.size(); ++i) {
        const QV_WeaponData& type = rack->weapons[i];
        if (type.weaponDamaged == wear_[i]) continue;
        wear_[i] = type.weaponDamaged;
        const Level now = LevelOf(type);
        // Relies on the enum running from fine to worn. A jump straight from fine to worn gives
        // just the worn notice.
        if (now <= levels_[i]) continue;
        levels_[i] = now;
        if (source_ && sound) source_->PlayOneShot(sound.get(), now == kWorn ? volume : volume * 0.5f);
        if (QV_UIInfo* info = QV_UIInfo::Instance()) {
            const std::string& title = now == kWorn ? wornTitle : lowTitle;
            const std::string& text = now == kWorn ? wornText : lowText;
            info->Show(FillSlot(title, "{weapon}", type.weaponName), FillSlot(text, "{weapon}", type.weaponName));
        }
    }
}

}  // namespace cw
