// The bonnet smokes only once the car has lost health, and the more it has lost, the thicker and
// darker the smoke.
#include <gtest/gtest.h>

#include "game/effects/QV_DamageSmoke.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class QV_DamageSmokeTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject* car = Create("Car");
        car->SetActive(false);  // its health is set before it wakes, as a spawned car's is
        player = car->AddComponent<QV_PlayerManager>();
        player->hp = 60;
        SceneObject* bonnet = Create("Damage Smoke", car);
        smoke = bonnet->AddComponent<ParticleSystem>();
        fx = bonnet->AddComponent<QV_DamageSmoke>();
        car->SetActive(true);
        Frame();
    }
    QV_PlayerManager* player = nullptr;
    ParticleSystem* smoke = nullptr;
    QV_DamageSmoke* fx = nullptr;
};

TEST_F(QV_DamageSmokeTest, ThickensAndDarkensAsHealthGoes) {
    struct Case {
        float hp;
        bool smokes;
        float rate;  // expected when it smokes
    };
    const float mid = (fx->lightRate + fx->heavyRate) / 2;
    // Full is 60: light below 36 (0.6), heavy from 15 (0.25) down.
    for (const Case& c :
         {Case{60, false, 0}, Case{40, false, 0}, Case{35.9f, true, fx->lightRate}, Case{25.5f, true, mid},
          Case{15, true, fx->heavyRate}, Case{3, true, fx->heavyRate}, Case{50, false, 0}}) {
        player->hp = c.hp;
        Frame();
        EXPECT_EQ(smoke->emission.enabled, c.smokes) << c.hp;
        if (!c.smokes) continue;
        EXPECT_NEAR(smoke->emission.rateOverTime, c.rate, 0.2f) << c.hp;
    }
    player->hp = 3;
    Frame();
    EXPECT_NEAR(smoke->startColor.r, fx->heavyColor.r, 1e-4f);
    EXPECT_NEAR(smoke->startColor.a, fx->heavyColor.a, 1e-4f);
    player->hp = 35;
    Frame();
    EXPECT_GT(smoke->startColor.r, fx->heavyColor.r) << "paler while the damage is light";
}

}  // namespace
}  // namespace cw
