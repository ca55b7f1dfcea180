// The content's test car on a large flat ground, settled on its springs, stepped at the physics
// rate, with the driver's axes at hand.
#pragma once

#include <gtest/gtest.h>

#include "platform/content/Content.h"
#include "platform/input/Input.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"
#include "support/EngineFixture.h"

namespace cw::test {

class TestCarTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;
    void SetUp() override {
        StartEngine(CRASHWAVE_CONTENT_DIR);
        CreateFlatGround();
        SceneObject* templ = Content::Of(*engine).Template("TestCar");
        ASSERT_NE(templ, nullptr);
        car = SpawnVehicle(*templ->GetComponent<VehicleController>(), Vec3(0, 0.3f, 0), math::Identity(), true, true,
                           true);
        ASSERT_NE(car, nullptr);
        Run(1.0f);  // settle on the springs
    }
    void Run(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f), kStep); }
    void Axis(const char* name, float v) { Input::Of(*engine).SetAxisOverride(name, v); }
    // Full throttle until `kmh`; returns the seconds it took (or `limit` when not reached).
    float AccelerateTo(float kmh, float limit = 30) {
        Axis("Vertical", 1);
        float t = 0;
        while (car->SpeedKmh() < kmh && t < limit) {
            Frame(kStep);
            t += kStep;
        }
        return t;
    }

    VehicleController* car = nullptr;
};

}  // namespace cw::test
