// The shipped breakables give way to a car: one driven through at 60 km/h keeps at least half
// its speed and comes out beyond.
#include <gtest/gtest.h>

#include "platform/content/Instantiate.h"
#include "platform/input/Input.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class BreakablePropTest : public test::EngineTest, public ::testing::WithParamInterface<const char*> {
protected:
    static constexpr float kStep = 0.02f;
    void SetUp() override {
        StartEngine(CRASHWAVE_CONTENT_DIR);
        CreateFlatGround();
    }
};

TEST_P(BreakablePropTest, ACarAt60KmhGoesThroughKeepingHalfItsSpeed) {
    SceneObject* carTemplate = Content::Of(*engine).Template("Scrapper");
    ASSERT_NE(carTemplate, nullptr);
    VehicleController* car = SpawnVehicle(*carTemplate->GetComponent<VehicleController>(), Vec3(0, 0.3f, 0),
                                          math::Identity(), true, true, true);
    ASSERT_NE(car, nullptr);
    Frames(50, kStep);  // on its springs
    Input::Of(*engine).SetAxisOverride("Vertical", 1);
    for (int i = 0; i < 1000 && car->SpeedKmh() < 60; ++i) Frame(kStep);
    ASSERT_GE(car->SpeedKmh(), 60);
    Input::Of(*engine).SetAxisOverride("Vertical", 0);  // coasting through: no throttle to win speed back

    const Vec3 at = car->transform().position() + Vec3(0, 0, 8);
    SceneObject* prop = Content::Of(*engine).Template(GetParam());
    ASSERT_NE(prop, nullptr);
    Instantiate(*prop, Vec3(at.x, 0, at.z), math::Identity());
    Frames(75, kStep);

    EXPECT_GE(car->SpeedKmh(), 30);
    EXPECT_GT(car->transform().position().z, at.z + 5);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BreakablePropTest, ::testing::Values("Prop_Crate", "Prop_Fence"),
                         [](const auto& info) { return std::string(info.param).substr(5); });

}  // namespace
}  // namespace cw
