// The turntable turns from a three-quarter view at once and names the car being shown.
#include <gtest/gtest.h>

#include "game/menu/MenuFixture.h"
#include "game/menu/QV_GarageTurntable.h"

namespace cw {
namespace {

// Puts a turntable on a bare object beside the running garage menu, then compares its angle, the
// object's rotation and the label as time passes and the selection moves to the next car.
class QV_GarageTurntableTest : public test::MenuTest {};

TEST_F(QV_GarageTurntableTest, TurnsFromTheStartAndNamesTheShownCar) {
    StartMenu();
    SceneObject* rig = Create("Rig");
    auto* label = Create("CarName")->AddComponent<Text>();
    auto* turntable = rig->AddComponent<QV_GarageTurntable>();
    turntable->nameLabel = label;
    turntable->startAngle = 35;
    turntable->degreesPerSecond = 20;
    Frame();
    EXPECT_NEAR(turntable->angle(), 35, 0.5f) << "a three-quarter view from the first frame";
    const std::string first = label->text;
    EXPECT_EQ(first, QV_GarageTurntable::DisplayName(menu().instantiatedPlayerVehicles[menu().selectedPlayerVehicleIndex]->name));
    EXPECT_FALSE(first.empty());

    RunSeconds(1);
    // One second at 20 degrees per second on top of the start angle: 35 + 20 = 55.
    EXPECT_NEAR(turntable->angle(), 55, 0.5f);
    // A quaternion and its negative are the same rotation, so the dot product may be near 1 or -1.
    EXPECT_GT(std::abs(glm::dot(rig->transform().rotation(), math::Euler(0, turntable->angle(), 0))), 0.9999f);

    menu().SelectNext();
    Frame();
    EXPECT_NE(label->text, first);
    EXPECT_EQ(label->text,
              QV_GarageTurntable::DisplayName(menu().instantiatedPlayerVehicles[menu().selectedPlayerVehicleIndex]->name));
}

TEST(QV_GarageTurntableName, IsTheCarsNameInCapitals) { EXPECT_EQ(QV_GarageTurntable::DisplayName("Pickup"), "PICKUP"); }

}  // namespace
}  // namespace cw
