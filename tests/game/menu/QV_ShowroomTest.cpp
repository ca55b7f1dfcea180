// The showroom turns from a three-quarter view at once and names the car being shown.
#include <gtest/gtest.h>

#include "game/menu/MenuFixture.h"
#include "game/menu/QV_Showroom.h"

namespace cw {
namespace {

// Places a showroom on an object of its own beside the running menu and follows its angle and name
// label over time. The showroom reads the shown car from the menu on its own frames, so the menu
// has to be started first and a frame must pass after each change of car.
class QV_ShowroomTest : public test::MenuTest {};

TEST_F(QV_ShowroomTest, TurnsFromTheStartAndNamesTheShownCar) {
    StartMenu();
    SceneObject* rig = Create("Rig");
    auto* label = Create("CarName")->AddComponent<Text>();
    auto* showroom = rig->AddComponent<QV_Showroom>();
    showroom->nameLabel = label;
    showroom->startAngle = 35;
    showroom->degreesPerSecond = 20;
    Frame();
    EXPECT_NEAR(showroom->angle(), 35, 0.5f) << "a three-quarter view from the first frame";
    const std::string first = label->text;
    EXPECT_EQ(first, QV_Showroom::DisplayName(menu().instantiatedPlayerVehicles[menu().selectedPlayerVehicleIndex]->name));
    EXPECT_FALSE(first.empty());

    RunSeconds(1);
    // One second at 20 degrees per second takes 35 to 55. The tolerance of half a degree leaves
    // room for one extra frame, about a third of a degree.
    EXPECT_NEAR(showroom->angle(), 55, 0.5f);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_GT(std::abs(glm::dot(rig->transform().rotation(), math::Euler(0, showroom->angle(), 0))), 0.9999f);

    menu().SelectNext();
    Frame();
    EXPECT_NE(label->text, first);
    EXPECT_EQ(label->text,
              QV_Showroom::DisplayName(menu().instantiatedPlayerVehicles[menu().selectedPlayerVehicleIndex]->name));
}

TEST(QV_ShowroomName, IsTheCarsNameInCapitals) { EXPECT_EQ(QV_Showroom::DisplayName("Pickup"), "PICKUP"); }

}  // namespace
}  // namespace cw
