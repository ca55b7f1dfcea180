// Walkers move by setting their position: a crowd pressing on a standing car must not shove it
// about. Twenty shipped walkers round the car in a shipped level, for ten seconds.
#include <gtest/gtest.h>

#include <cmath>

#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/enemies/QV_Enemy.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/content/Instantiate.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class ZombieCrowdTest : public test::EngineTest {
protected:
    void SetUp() override {
        QV_Settings::instance = nullptr;
        QV_Waves::instance = nullptr;
        QV_PlayerVehicles::instance = nullptr;
        QV_GamePlayManager::instance = nullptr;
        QV_WaveManager::instance = nullptr;
        StartEngine(CRASHWAVE_CONTENT_DIR);
    }
};

TEST_F(ZombieCrowdTest, TwentyWalkersMoveAStandingCarLessThanAMetreInTenSeconds) {
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Farmland"));
    Frame(0.02f);  // the car is spawned before the first frame
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    ASSERT_TRUE(gm && gm->playerVehicle);
    gm->StartGame();
    Frames(static_cast<int>((gm->countDown + 1) / 0.02f), 0.02f);  // driven by the player from here, at rest
    const Vec3 start = gm->playerVehicle->transform().position();
    SceneObject* walker = engine->content().Template("Walker");
    ASSERT_NE(walker, nullptr);
    constexpr int kCrowd = 20;
    for (int i = 0; i < kCrowd; ++i) {
        const float a = 2 * 3.14159265f * i / kCrowd;
        const Vec3 at = start + Vec3(std::sin(a), 0, std::cos(a)) * 5.0f;
        SceneObject* z = Instantiate(*walker, Vec3(at.x, 0, at.z), math::AngleAxis(glm::degrees(a) + 180, math::Up));
        z->GetComponent<QV_Enemy>()->attackDamage = 0;  // shoving alone: the strikes would end the run
    }
    Frames(500, 0.02f);
    const Vec3 moved = gm->playerVehicle->transform().position() - start;
    EXPECT_LT(std::hypot(moved.x, moved.z), 1.0f);
}

}  // namespace
}  // namespace cw
