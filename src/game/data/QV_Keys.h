// The one catalogue of preference-store keys: the fixed keys, their defaults, and the builders of
// the keys formed from object names (writer and reader must form them from the same parts).
#pragma once

#include <string>

namespace cw {

class QV_Keys {
public:
    static constexpr const char* Currency = "Currency";
    static constexpr const char* NextWaveIndex = "NextWaveIndex";
    static constexpr const char* SelectedWaveIndex = "SelectedWaveIndex";
    static constexpr const char* SelectedPlayerVehicleIndex = "SelectedPlayerVehicleIndex";
    static constexpr const char* MasterVolume = "MasterVolume";
    static constexpr float MasterVolumeDefault = 1;
    static constexpr const char* MusicVolume = "MusicVolume";
    static constexpr float MusicVolumeDefault = 1;
    static constexpr const char* EffectsVolume = "EffectsVolume";
    static constexpr float EffectsVolumeDefault = 1;
    // How hard the camera shakes, 0 (still) to 1 (full).
    static constexpr const char* CameraShake = "CameraShake";
    static constexpr float CameraShakeDefault = 1;

    // The best time of a cleared wave (from 0, as the wave keys count), in seconds of game time.
    static std::string WaveBestTime(int wave) { return "Wave" + std::to_string(wave) + "BestTime"; }
    // Car ownership: from the catalogue template's name, never the spawned car's.
    static std::string CarOwned(const std::string& templateName) { return templateName + "Owned"; }
    // Weapon ownership (presence counts) and wear: from the spawned car object's name.
    static std::string WeaponOwned(const std::string& carObjectName, const std::string& weaponName) {
        return carObjectName + "_" + weaponName;
    }
    static std::string WeaponWear(const std::string& carObjectName, const std::string& weaponName) {
        return WeaponOwned(carObjectName, weaponName) + "_Damage";
    }
};

}  // namespace cw
