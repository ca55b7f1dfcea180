/*
 * Drives the speedometer with a car speed set by hand and reads the label and bar back after a
 * frame. The first check runs before a gameplay object exists, so the label has to manage without
 * a car.
 */
#include <gtest/gtest.h>

#include "game/gameplay/GameFixture.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_Speedometer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cw {
namespace {

class QV_SpeedometerTest : public test::GameTest {};

TEST_F(QV_SpeedometerTest, ShowsTheCarsWholeKilometresAnHourAndFillsTheBarUpToTheTop) {
    SceneObject* o = Create("Speed");
    auto* label = Create("Value", o)->AddComponent<Text>();
    auto* bar = Create("Bar", o)->AddComponent<Slider>();
    auto* speedometer = o->AddComponent<QV_Speedometer>();
    speedometer->label = label;
    speedometer->bar = bar;
    Frame();
    EXPECT_EQ(label->text, "0") << "no car yet";

    AddGamePlay();
    Frame();
    QV_PlayerManager* car = QV_GamePlayManager::Instance()->playerVehicle.get();
    ASSERT_NE(car, nullptr);
    car->GetComponent<Rigidbody>()->isKinematic = true;  // the car's own Update reads its body's speed
    car->SetEnabled(false);
    // The label cuts the fraction instead of rounding, so 87.9 reads 87, while the bar keeps 87.9.
    car->speed = 87.9f;
    Frame();
    EXPECT_EQ(label->text, "87");
    EXPECT_FLOAT_EQ(bar->value(), 87.9f);
    // 400 lies above the bar's top: the bar stops at maxSpeed and the label still prints the whole
    // number.
    car->speed = 400;
    Frame();
    EXPECT_EQ(label->text, "400");
    EXPECT_FLOAT_EQ(bar->value(), speedometer->maxSpeed);
}

}  // namespace
}  // namespace cw
