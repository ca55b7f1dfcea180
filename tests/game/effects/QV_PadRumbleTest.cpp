// A controller rumbles with the run's hits and the car's damage, harder and longer for more, and
// only while the player drives with it.
#include <gtest/gtest.h>

#include "game/effects/QV_CameraShake.h"
#include "game/effects/QV_HitFeedback.h"
#include "game/effects/QV_PadRumble.h"
#include "game/enemies/EnemiesFixture.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/input/Input.h"

namespace cw {
namespace {

struct RumbleCase {
    const char* name;
    Input::Device device;
    float ramSpeed;  // m/s into a hard contact; 0: none
    float hpLost;
    float low;       // the heavy motor asked for; 0: no rumble
};
void PrintTo(const RumbleCase& c, std::ostream* os) { *os << c.name; }

class QV_PadRumbleTest : public test::EnemiesTest, public ::testing::WithParamInterface<RumbleCase> {};

TEST_P(QV_PadRumbleTest, HitsAndDamageRumbleByTheirStrength) {
    const RumbleCase& c = GetParam();
    QV_PlayerManager* car = SpawnCar(Vec3(0, 0, 0));
    SceneObject* o = Create("Feedback");
    auto* feedback = o->AddComponent<QV_HitFeedback>();
    feedback->shake = o->AddComponent<QV_CameraShake>();
    auto* rumble = o->AddComponent<QV_PadRumble>();
    feedback->rumble = rumble;
    Input& input = Input::Of(*engine);
    input.NoteDevice(c.device);
    Frame();
    EXPECT_EQ(input.pendingRumble().seconds, 0) << "being handed a car is no hit";

    if (c.ramSpeed > 0) feedback->CarHit(c.ramSpeed);
    if (c.hpLost > 0) car->ChangeHP(-c.hpLost);
    Frame();
    const Input::Rumble r = input.pendingRumble();
    EXPECT_NEAR(r.low, c.low, 1e-4f);
    EXPECT_NEAR(r.high, c.low / 2, 1e-4f);
    if (c.low > 0) {
        EXPECT_NEAR(r.seconds, rumble->shortest + (rumble->longest - rumble->shortest) * c.low, 1e-4f);
    } else {
        EXPECT_EQ(r.seconds, 0);
    }
}

// A contact at full speed shakes by 0.5, a pulse of 0.8 with the gain of 1.6; 12 hp of 30 is 0.4.
INSTANTIATE_TEST_SUITE_P(Cases, QV_PadRumbleTest,
                         ::testing::Values(RumbleCase{"HalfSpeedHit", Input::Device::Controller, 10, 0, 0.4f},
                                           RumbleCase{"FullSpeedHit", Input::Device::Controller, 20, 0, 0.8f},
                                           RumbleCase{"SoftContact", Input::Device::Controller, 5, 0, 0},
                                           RumbleCase{"Damage", Input::Device::Controller, 0, 12, 0.4f},
                                           RumbleCase{"HitOnTheKeyboard", Input::Device::Keyboard, 20, 0, 0},
                                           RumbleCase{"DamageOnTouch", Input::Device::Touch, 0, 12, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
