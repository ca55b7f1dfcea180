// The data assets cache themselves for the life of the process: a test that loads its own or
// the shipped content forgets the previous test's first.
#pragma once

#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"

namespace cw::test {

inline void ForgetCachedDataAssets() {
    QV_Settings::instance = nullptr;
    QV_Waves::instance = nullptr;
    QV_PlayerVehicles::instance = nullptr;
}

}  // namespace cw::test
