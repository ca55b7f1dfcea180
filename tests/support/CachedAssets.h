// The data assets cache themselves for the life of the process: a test that loads its own or
// the shipped content forgets the previous test's first.
#pragma once

#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/hud/QV_UIInfo.h"
#include "game/menu/QV_MainMenuManager.h"

namespace cw::test {

inline void ForgetCachedDataAssets() {
    QV_Settings::instance = nullptr;
    QV_Waves::instance = nullptr;
    QV_PlayerVehicles::instance = nullptr;
}

// Before a garage starts on a new engine: the assets, and the garage and toast the last one had.
inline void ForgetGarage() {
    ForgetCachedDataAssets();
    QV_MainMenuManager::instance = nullptr;
    QV_UIInfo::instance = nullptr;
}

}  // namespace cw::test
