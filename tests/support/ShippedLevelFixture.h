// The shipped content in a fresh engine, with the game's cached instances cleared, and a shipped
// level played up to the end of its countdown.
#pragma once

#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "support/CachedAssets.h"
#include "support/EngineFixture.h"

namespace cw::test {

class ShippedLevelTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override { StartShipped(); }
    void StartShipped(uint64_t seed = 1) {
        test::ForgetCachedDataAssets();
        QV_GamePlayManager::instance = nullptr;
        QV_WaveManager::instance = nullptr;
        StartEngine(CRASHWAVE_CONTENT_DIR, seed);
    }
    void Run(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f), kStep); }
    // Loads `level`, presses start and runs out the countdown: the car is the player's to drive.
    QV_GamePlayManager* StartLevel(const char* level) {
        if (!SceneManager::Of(*engine).LoadSceneNow(level)) return nullptr;
        Frame(kStep);  // the car is spawned before the first frame
        QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
        if (!gm || !gm->playerVehicle) return nullptr;
        gm->StartGame();
        Run(gm->countDown + 0.5f);
        return gm;
    }
};

}  // namespace cw::test
