/*
 * Drives a car with simulated axis input, one physics step at a time, and checks that its motion,
 * wheels, lights and sounds stay within given ranges. The fixture supplies the car, already
 * settled on its wheels, and helpers that set an axis, run steps or bring the car up to a speed.
 * An axis keeps its value until it is set again, so tests that go through several phases reset it
 * between them. Most limits are bands and not exact figures, which leaves room for tuning but
 * catches a change in how the car behaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/Light.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"
#include "platform/vehicle/WheelCollider.h"
#include "support/TestCarFixture.h"

namespace cw {
namespace {

class VehicleTest : public test::TestCarTest {
protected:
    Vec3 Position() const { return car->transform().position(); }
    // The height of the car's up vector is the cosine of its lean: 1 is upright, 0 is on its side
    // and below 0 is on its roof. A limit of 0.9 therefore allows about 26 degrees.
    float Uprightness() const { return car->transform().up().y; }
};

TEST_F(VehicleTest, RestsLevelOnItsWheels) {
    EXPECT_NEAR(car->SpeedKmh(), 0.0f, 0.5f);
    EXPECT_GT(Uprightness(), 0.999f);
    auto wheels = car->gameObject().GetComponentsInChildren<WheelCollider>();
    ASSERT_EQ(wheels.size(), 4u);
    for (WheelCollider* w : wheels) {
        EXPECT_TRUE(w->isGrounded());
        // A spring that carries no load would show no compression, so the lower bound proves that
        // each wheel bears part of the car.
        EXPECT_GT(w->compression(), 0.05f);
        EXPECT_LT(w->compression(), 0.15f);
    }
    EXPECT_EQ(car->gameObject().layer, LayerMask::NameToLayer(*engine, "Player"));
}

TEST_F(VehicleTest, FullThrottleReachesAbout100KmhIn8Seconds) {
    Axis("Vertical", 1);
    float at8 = 0, t100 = 0;
    int maxGear = 0;
    // 400 steps make up the 8 seconds, at 0.02 s a step. Counting from 1 means a recorded time is
    // never 0, so 0 can stand for "not there yet": reaching 100 km/h at step 350 gives 7.0 s.
    for (int i = 1; i <= 400; ++i) {
        Frame(kStep);
        if (t100 == 0 && car->SpeedKmh() >= 100) t100 = i * kStep;
        maxGear = std::max(maxGear, car->Gear());
        EXPECT_GE(car->Revs(), 0.0f);
        EXPECT_LE(car->Revs(), 1.0f);
    }
    at8 = car->SpeedKmh();
    std::printf("TestCar: %.1f km/h after 8 s of full throttle, 0-100 km/h in %.2f s, top gear used %d\n", at8, t100,
                maxGear);
    EXPECT_GT(at8, 95.0f);
    EXPECT_LT(at8, 125.0f);
    // This also catches a car that never reaches 100 km/h, since t100 is then still 0.
    EXPECT_GT(t100, 6.0f);
    EXPECT_LT(t100, 8.5f);
    EXPECT_GE(maxGear, 3);
    EXPECT_GT(Position().z, 80.0f);
    EXPECT_NEAR(Position().x, 0.0f, 1.0f);  // straight ahead
    EXPECT_GT(Uprightness(), 0.99f);
}

TEST_F(VehicleTest, SteersRightWithHorizontalAndStaysUprightAtFullLock) {
    AccelerateTo(60);
    Axis("Vertical", 0.5f);
    Axis("Horizontal", 1);
    float minUp = 1;
    for (int i = 0; i < 200; ++i) {
        Frame(kStep);
        minUp = std::min(minUp, Uprightness());
    }
    EXPECT_GT(minUp, 0.9f);
    // Turned clockwise seen from above: the nose swung through +x.
    EXPECT_GT(car->steerAngle(), 5.0f);
    const Vec3 f = car->transform().forward();
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    // The yaw is 0 along +z, grows towards +x and wraps at 180, so a right turn of 200 degrees
    // reads as -160. Hence the second range; a slight turn to the left, say -20, fails both.
    EXPECT_TRUE(yaw > 30 || yaw < -90) << yaw;  // well round the circle
    EXPECT_GT(Position().x, 5.0f);
}

TEST_F(VehicleTest, FullLockAt100KmhDoesNotRollOver) {
    ASSERT_LT(AccelerateTo(100), 30.0f);
    // The second pass carries on from the first, so the steering goes from full right to full left
    // with no pause, which throws the load across the car. Each side lasts 150 steps, or 3 s.
    for (float dir : {1.0f, -1.0f}) {
        Axis("Horizontal", dir);
        float minUp = 1;
        for (int i = 0; i < 150; ++i) {
            Frame(kStep);
            minUp = std::min(minUp, Uprightness());
        }
        EXPECT_GT(minUp, 0.85f) << dir;
    }
    for (WheelCollider* w : car->gameObject().GetComponentsInChildren<WheelCollider>()) EXPECT_TRUE(w->isGrounded());
}

TEST_F(VehicleTest, SteeringLockNarrowsWithSpeed) {
    Axis("Horizontal", 1);
    Run(0.5f);
    const float slow = car->steerAngle();
    // The wheel is centred again so that the run up to 120 km/h is straight.
    Axis("Horizontal", 0);
    AccelerateTo(120);
    Axis("Horizontal", 1);
    Run(0.5f);
    EXPECT_NEAR(slow, car->maxSteerAngle, 0.5f);
    // With a lock of 30 degrees at standstill, for example, less than 18 may be left at 120 km/h.
    EXPECT_LT(car->steerAngle(), slow * 0.6f);
}

TEST_F(VehicleTest, BrakesFrom100KmhWithin50Metres) {
    ASSERT_LT(AccelerateTo(100), 30.0f);
    const Vec3 start = Position();
    Axis("Vertical", -1);
    int steps = 0;
    // The loop ends just above standstill because the same input would then drive the car
    // backwards. The cap of 1000 steps, 20 s, keeps a car that fails to stop from hanging the
    // test.
    while (car->SpeedKmh() > 1 && steps < 1000) {
        Frame(kStep);
        ++steps;
    }
    const float d = glm::length(Position() - start);
    std::printf("TestCar: stops from 100 km/h in %.1f m (%.2f s)\n", d, steps * kStep);
    EXPECT_LT(d, 50.0f);
    // 100 km/h is 27.8 m/s, so stopping in 50 m takes about 7.7 m/s² and in 20 m about 19.3 m/s².
    // A shorter stop would mean unreal grip.
    EXPECT_GT(d, 20.0f);
    EXPECT_GT(Uprightness(), 0.98f);
}

TEST_F(VehicleTest, ReversesWithBackwardInputFromStandstill) {
    Axis("Vertical", -1);
    Run(3);
    EXPECT_LT(car->SpeedKmh(), -10.0f);
    // Speed is negative in reverse, so this is the upper limit on how fast the car backs up, with
    // 2 km/h to spare.
    EXPECT_GT(car->SpeedKmh(), -car->reverseTopSpeed - 2);
    EXPECT_EQ(car->Gear(), -1);
    EXPECT_LT(Position().z, -3.0f);
}

TEST_F(VehicleTest, NoInputWithoutControlAndNoDriveWithEngineOff) {
    AccelerateTo(50);
    car->canControl = false;  // input is ignored from now on; the car rolls to a stop
    Run(15);
    EXPECT_NEAR(car->SpeedKmh(), 0.0f, 1.0f);

    car->canControl = true;
    car->engineRunning = false;
    Axis("Vertical", 1);
    // Taken after the car has rolled out, so the comparison below sees only movement made under
    // throttle with the engine off.
    const float z = Position().z;
    Run(3);
    EXPECT_NEAR(car->SpeedKmh(), 0.0f, 1.0f);
    EXPECT_NEAR(Position().z, z, 0.5f);
    EXPECT_EQ(car->Gear(), 0);
    EXPECT_EQ(car->Revs(), 0.0f);
}

TEST_F(VehicleTest, SpawnedTurnedDrivesAlongItsOwnForward) {
    SceneObject* templ = Content::Of(*engine).Template("TestCar");
    // Turned 90 degrees about the vertical axis, the car faces +x: its x must grow while its z
    // stays near 50.
    VehicleController* other = SpawnVehicle(*templ->GetComponent<VehicleController>(), Vec3(0, 0.3f, 50),
                                            math::Euler(0, 90, 0), false, true, true);
    Axis("Vertical", 1);
    Run(3);
    EXPECT_GT(other->SpeedKmh(), 30.0f);
    EXPECT_GT(other->transform().position().x, 10.0f);
    EXPECT_NEAR(other->transform().position().z, 50.0f, 1.0f);
    // Both cars read the same axes; each drives itself.
    EXPECT_GT(car->SpeedKmh(), 40.0f);
}

TEST_F(VehicleTest, WheelsRollOnlyOnLayersTheirLayerTouches) {
    // Weapon ignores Ground in the project's matrix: wheels moved to it find no ground.
    for (WheelCollider* w : car->gameObject().GetComponentsInChildren<WheelCollider>())
        w->gameObject().layer = LayerMask::NameToLayer(*engine, "Weapon");
    Run(1);
    for (WheelCollider* w : car->gameObject().GetComponentsInChildren<WheelCollider>()) EXPECT_FALSE(w->isGrounded());
    EXPECT_LT(Position().y, -0.3f);  // down on the chassis box
}

TEST_F(VehicleTest, DeregisteredCarIgnoresInput) {
    // The call names no car; it acts on the one registered as the player's, and clearing
    // canControl is what cuts off the input.
    DeRegisterPlayerVehicle(*engine);
    EXPECT_FALSE(car->canControl);
    Axis("Vertical", 1);
    Run(2);
    EXPECT_NEAR(car->SpeedKmh(), 0.0f, 0.5f);
}

TEST_F(VehicleTest, WheelMeshesFollowTheWheels) {
    auto wheels = car->gameObject().GetComponentsInChildren<WheelCollider>();
    ASSERT_TRUE(wheels[0]->wheelMesh);
    Axis("Horizontal", 1);
    AccelerateTo(20);
    SceneObject* mesh = wheels[0]->wheelMesh.get();
    // Below the suspension attachment, about a radius above the ground, turned with the steering.
    const Vec3 p = mesh->transform().position();
    EXPECT_NEAR(p.y, wheels[0]->radius, 0.06f);
    // At 20 km/h, 5.6 m/s, a wheel of radius 0.3 would turn about 177 times a minute, so 50 leaves
    // a wide margin and still rules out a wheel that slides without rolling.
    EXPECT_GT(wheels[0]->rpm(), 50.0f);
}

TEST_F(VehicleTest, DisablingAndReenablingRebuildsTheVehicle) {
    car->SetEnabled(false);
    Run(0.5f);
    car->SetEnabled(true);
    AccelerateTo(30, 10);
    EXPECT_GE(car->SpeedKmh(), 30.0f);
    // Hiding the whole object is a second way to switch the car off, apart from disabling the
    // component, and the car has to come back upright from it too.
    car->gameObject().SetActive(false);
    Run(0.5f);
    car->gameObject().SetActive(true);
    Run(0.2f);
    EXPECT_GT(Uprightness(), 0.99f);
}

// The car keeps its list of wheels between steps: a wheel switched off, back on or destroyed is
// seen at the next step.
TEST_F(VehicleTest, WheelsSwitchedOffOnOrDestroyedAreSeenAtTheNextStep) {
    const float onWheels = Position().y;
    auto wheels = car->gameObject().GetComponentsInChildren<WheelCollider>();
    for (WheelCollider* w : wheels) w->SetEnabled(false);
    Run(1);
    // The height with the wheels off is kept as the reference for the last check, where destroyed
    // wheels must leave the car just as low.
    const float onBody = Position().y;
    EXPECT_LT(onBody, onWheels - 0.05f);
    for (WheelCollider* w : wheels) w->SetEnabled(true);
    Run(1);
    EXPECT_NEAR(Position().y, onWheels, 0.02f);
    // The pointers in wheels are dead after this loop and must not be used again.
    for (WheelCollider* w : wheels) scene().DestroyNow(w->gameObject());
    Run(1);
    EXPECT_NEAR(Position().y, onBody, 0.05f);
}

TEST_F(VehicleTest, LowBeamLightsFollowTheFlagAndTheEngineSoundFollowsTheRevs) {
    SceneObject* lamp = Create("Lamp", &car->gameObject());
    Light* light = lamp->AddComponent<Light>();
    car->lowBeamLights.push_back(light);
    // 22050 samples at a rate of 22050 make one second of silence. That is enough, as the test
    // looks only at pitch and whether the source is playing.
    auto clip = AudioClip::FromSamples("loop", 22050, 1, std::vector<int16_t>(22050, 0));
    car->engineSound = clip.get();
    car->SetEnabled(false);
    car->SetEnabled(true);  // the engine source is made when the car is enabled
    AudioSource* engineSound = car->gameObject().transform().Find("EngineSound")->gameObject().GetComponent<AudioSource>();
    ASSERT_NE(engineSound, nullptr);

    car->lowBeamHeadLightsOn = false;
    Run(0.1f);
    EXPECT_FALSE(light->enabled());
    car->lowBeamHeadLightsOn = true;
    Run(0.1f);
    EXPECT_TRUE(light->enabled());

    EXPECT_TRUE(engineSound->isPlaying());
    // Only the rise from idle to 60 km/h is checked, so the pitch range can be tuned without
    // touching the test.
    const float idlePitch = engineSound->pitch;
    AccelerateTo(60);
    EXPECT_GT(engineSound->pitch, idlePitch);
    car->engineRunning = false;
    Run(0.1f);
    EXPECT_FALSE(engineSound->isPlaying());
}

TEST_F(VehicleTest, TheSkidSoundIsHeardWhileTheTyresSlideAndFadesWhenTheyHold) {
    auto clip = AudioClip::FromSamples("squeal", 22050, 1, std::vector<int16_t>(22050, 0));
    car->skidSound = clip.get();
    // Switched off and on again so that the car takes up the clip set just above, as with the
    // engine sound.
    car->SetEnabled(false);
    car->SetEnabled(true);
    AudioSource* skid = car->gameObject().transform().Find("SkidSound")->gameObject().GetComponent<AudioSource>();
    ASSERT_NE(skid, nullptr);
    // The largest slip of the wheels at this moment; a single sliding tyre is enough to raise it.
    auto maxSlip = [&] {
        float m = 0;
        for (WheelCollider* w : car->gameObject().GetComponentsInChildren<WheelCollider>()) m = std::max(m, w->slip());
        return m;
    };

    AccelerateTo(60);
    Axis("Vertical", 0.3f);  // cruising straight: the tyres hold
    Run(1);
    EXPECT_LT(maxSlip(), 0.1f);
    EXPECT_FALSE(skid->isPlaying());

    AccelerateTo(100);
    Axis("Horizontal", 1);
    float loudest = 0, mostSlip = 0;
    for (int i = 0; i < 50; ++i) {
        Frame(kStep);
        mostSlip = std::max(mostSlip, maxSlip());
        // The volume counts only while the source plays, since a stopped source may still hold an
        // old value. With skidSoundVolume at 0.6, the loudest must lie above 0.3 and no higher
        // than 0.6.
        if (skid->isPlaying()) loudest = std::max(loudest, skid->volume);
    }
    EXPECT_GT(mostSlip, 0.5f);
    EXPECT_GT(loudest, car->skidSoundVolume * 0.5f);
    EXPECT_LE(loudest, car->skidSoundVolume);

    Axis("Horizontal", 0);
    Axis("Vertical", 0);
    // Three seconds without steering or throttle give the tyres time to grip again and the sound
    // time to fade out and stop.
    Run(3);
    EXPECT_FALSE(skid->isPlaying());
    car->SetEnabled(false);
    EXPECT_FALSE(skid->isPlaying());
}

}  // namespace
}  // namespace cw
