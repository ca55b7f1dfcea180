// The red edges: a flash per loss, sized by it, that fades; a glow at low health; held by a pause.
#include <gtest/gtest.h>

#include "game/gameplay/GameFixture.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_DamageFlash.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CanvasGroup.h"

namespace cw {
namespace {

// Changes a car's health and armour and reads the flash's strength back from the alpha of a
// CanvasGroup. SetUp builds the flash before the game play objects and runs one frame, so it has
// already met the car when a test begins. Each test then applies a change, advances frames and
// compares alpha, because the effect follows the car from frame to frame.
class QV_DamageFlashTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneObject* o = Create("DamageFlash");
        group = o->AddComponent<CanvasGroup>();
        group->alpha = 0;
        flash = o->AddComponent<QV_DamageFlash>();
        flash->group = group;
        AddGamePlay();
        Frame();
        car = QV_GamePlayManager::Instance()->playerVehicle.get();
        ASSERT_NE(car, nullptr);
        // A kinematic body is not moved by forces or collisions, so the car stays put while frames
        // run.
        car->GetComponent<Rigidbody>()->isKinematic = true;
    }
    // The brightest alpha over `seconds`.
    float Peak(float seconds) {
        // Looks at alpha after each frame, since a brief flash could rise and fade before a single
        // reading at the end. At 60 frames a second, 0.2 s makes 12 readings.
        float peak = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frame();
            peak = std::max(peak, group->alpha);
        }
        return peak;
    }
    CanvasGroup* group = nullptr;
    QV_DamageFlash* flash = nullptr;
    QV_PlayerManager* car = nullptr;
};

TEST_F(QV_DamageFlashTest, ALossFlashesByItsSizeAndTheFlashFadesOut) {
    EXPECT_EQ(group->alpha, 0) << "being handed a car is no hit";
    car->ChangeHP(-3);
    Frame();
    const float small = group->alpha;
    // The slack of a tenth allows for fading within the frame that shows the flash.
    EXPECT_GT(small, flash->weakestFlash * 0.9f);
    RunSeconds(flash->fadeTime + 0.05f);
    EXPECT_EQ(group->alpha, 0);

    car->ChangeArmor(-10);
    car->ChangeHP(-25);  // health and armour together, more than a full flash's worth
    Frame();
    EXPECT_GT(group->alpha, small + 0.3f);
    EXPECT_LE(group->alpha, 1);
    RunSeconds(flash->fadeTime + 0.05f);
    EXPECT_EQ(group->alpha, 0);

    car->ChangeHP(+20);
    car->ChangeArmor(+20);
    EXPECT_EQ(Peak(0.2f), 0) << "a repair is no hit";
}

TEST_F(QV_DamageFlashTest, LowHealthGlowsUntilTheCarIsGone) {
    // Leaves hp exactly at lowHealth, so the limit itself has to count as low: with 100 hp and a
    // limit of 30, the change would be -70.
    car->ChangeHP(-(car->hp - flash->lowHealth));  // down to the line
    // The drop causes a flash of its own; waiting it out leaves only the glow to measure.
    RunSeconds(flash->fadeTime + 0.05f);
    float low = 1, high = 0;
    for (int i = 0; i < 120; ++i) {
        Frame();
        low = std::min(low, group->alpha);
        high = std::max(high, group->alpha);
    }
    EXPECT_GT(low, 0) << "the glow never goes out while health is low";
    EXPECT_LE(high, flash->lowHealthAlpha + 1e-5f);
    EXPECT_GT(high - low, 0.05f) << "it pulses";

    car->ChangeHP(-100);  // a wreck does not glow
    RunSeconds(flash->fadeTime + 0.05f);
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(QV_DamageFlashTest, APauseHoldsTheFlashAndDisablingClearsIt) {
    car->ChangeHP(-10);
    Frame();
    const float shown = group->alpha;
    engine->timeState().SetTimeScale(0);
    RunSeconds(1);
    EXPECT_EQ(group->alpha, shown);
    engine->timeState().SetTimeScale(1);
    Frame();
    EXPECT_LT(group->alpha, shown);
    // No frame runs before alpha is read, so disabling has to clear it at once.
    flash->SetEnabled(false);
    EXPECT_EQ(group->alpha, 0);
}

}  // namespace
}  // namespace cw
