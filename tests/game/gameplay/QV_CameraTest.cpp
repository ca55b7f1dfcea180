/*
 * Checks how the camera rig moves from its intro animation to following the car, and how distance,
 * sideways offset and pause shape the view. The fixture builds a rig and a car without a flow
 * controller, and the tests raise the controller's static events by hand. The car event gives the
 * rig its target, the countdown event switches the animation, and the start event fixes the origin
 * and turns tracking on. After that a test places the car, runs a frame and compares the rig's
 * position, rotation and field of view with values worked out beforehand.
 */
#include <gtest/gtest.h>

#include "game/gameplay/GameFixture.h"
#include "game/gameplay/QV_Camera.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace cw {
namespace {

// A rig at (0, 50, 0) with its camera on a child, an animator with an intro and a countdown
// state, and a bare car announced through the flow controller's events.
class CameraTest : public test::EngineTest {
protected:
    void SetUp() override {
        // A key is a time followed by x, y, z. The countdown moves the camera child from (0, 4,
        // -8) to zero over three seconds, so partway through its offset is not zero.
        files.Write("anim/rig.json", R"({"layers": [{"default": "Intro", "states": [
            {"name": "Intro", "loop": true, "length": 4,
             "tracks": [{"path": "Camera", "property": "position", "keys": [[0, 0, 2, -5], [4, 0, 2, -5]]}]},
            {"name": "CountDown", "length": 3,
             "tracks": [{"path": "Camera", "property": "position", "keys": [[0, 0, 4, -8], [3, 0, 0, 0]]}]}]}]})");
        StartEngine(files.path());
        SceneObject* rigObj = Create("Rig");
        rigObj->transform().SetPosition(Vec3(0, 50, 0));
        camObj = Create("Camera", rigObj);
        cam = camObj->AddComponent<Camera>();
        animator = rigObj->AddComponent<Animator>();
        animator->controller = dynamic_cast<AnimatorController*>(Content::Of(*engine).LoadAsset("animator/rig"));
        // Added after the camera and the animator, because the rig looks for both when it is
        // created.
        rig = rigObj->AddComponent<QV_Camera>();
        // Holds the rig still until the start event, so the frame below does not move it from (0,
        // 50, 0).
        rig->canTrack = false;
        carObj = Create("Car");
        car = carObj->AddComponent<QV_PlayerManager>();
        Frame();
    }
    // Raises the events in the order a real run does, without the three second wait. The rig takes
    // its origin from where it stands at the last one, so tests place it before calling this.
    void StartTracking() {
        QV_GamePlayManager::OnPlayerSpawned.Raise(car);
        QV_GamePlayManager::OnCountDownStarted.Raise();
        QV_GamePlayManager::OnGameStarted.Raise();
    }
    test::TempContent files;
    SceneObject *camObj = nullptr, *carObj = nullptr;
    Camera* cam = nullptr;
    Animator* animator = nullptr;
    QV_Camera* rig = nullptr;
    QV_PlayerManager* car = nullptr;
};

TEST_F(CameraTest, CreationFindsTheCameraAndAnimatorBelowTheRig) {
    EXPECT_EQ(rig->cam.get(), cam);
    EXPECT_EQ(rig->animator.get(), animator);
}

TEST_F(CameraTest, CountdownPlaysItsStateAndTheGameStartFixesTheOriginWithAFastZoom) {
    QV_GamePlayManager::OnPlayerSpawned.Raise(car);
    EXPECT_EQ(rig->playerVehicle.get(), carObj);
    EXPECT_EQ(animator->currentStateName(), "Intro");
    QV_GamePlayManager::OnCountDownStarted.Raise();
    EXPECT_EQ(animator->currentStateName(), "CountDown");
    // One second into the three second state the camera child is away from zero, so the later
    // check for zero proves a reset.
    RunSeconds(1);
    EXPECT_NE(camObj->transform().localPosition(), Vec3(0));
    // A position unlike the starting one shows that the origin takes x and z from the rig at the
    // start of the game, while its height becomes 10, not 50.
    rig->transform().SetPosition(Vec3(7, 50, -3));
    QV_GamePlayManager::OnGameStarted.Raise();
    EXPECT_TRUE(rig->canTrack);
    EXPECT_EQ(rig->orgPos, Vec3(7, 10, -3));
    // A running animator would go on writing the camera child's position over the reset.
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(camObj->transform().localPosition(), Vec3(0));
    EXPECT_EQ(cam->fieldOfView, 5);
    Frame();
    EXPECT_GT(cam->fieldOfView, 5);
    EXPECT_LT(cam->fieldOfView, 10);  // widening over the next frames, not at once
}

struct RatioCase {
    float distance, ratio, height, fov;
};

// The ratio runs from 0 at distance 30 to 1 at 60 and is held at those ends. At 45 it is 15 / 30 =
// 0.5, so the height is 10 + 0.5 x 30 = 25 and the field of view 60 - 0.5 x 40 = 40.
TEST_F(CameraTest, DistanceSetsTheRatioHeightAndFieldOfView) {
    rig->transform().SetPosition(Vec3(0, 50, 0));
    StartTracking();
    for (const RatioCase c : {RatioCase{10, 0, 10, 60}, RatioCase{30, 0, 10, 60}, RatioCase{45, 0.5f, 25, 40},
                              RatioCase{60, 1, 40, 20}, RatioCase{90, 1, 40, 20}}) {
        SCOPED_TRACE(c.distance);
        // Straight ahead of the origin (0, 10, 0) and at its height, so the car's z is exactly the
        // distance.
        carObj->transform().SetPosition(Vec3(0, 10, c.distance));
        Frame(1.0f / 3.0f);  // a frame of a third of a second reaches the target field of view at once
        EXPECT_NEAR(rig->distance, c.distance, 1e-3f);
        EXPECT_NEAR(rig->field, c.ratio, 1e-5f);
        EXPECT_NEAR(rig->transform().position().y, c.height, 1e-3f);
        EXPECT_NEAR(cam->fieldOfView, c.fov, 1e-3f);
    }
}

// The slide comes before the roll: x goes from 0 to 2, a tenth of the way to 20, and the roll is
// half the sum of both, (20 + 2) / 2 = 11.
TEST_F(CameraTest, SlidesTowardTheCarsXAndRollsByTheSumOfTheXs) {
    rig->transform().SetPosition(Vec3(0, 50, 0));
    StartTracking();
    const Vec3 carAt(20, 0, 40);
    carObj->transform().SetPosition(carAt);
    Frame();
    const Vec3 p = rig->transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);  // a tenth of the gap
    const Quat expected = math::LookRotation(carAt - p, math::Up) * math::AngleAxis(11.0f, math::Forward);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::fabs(glm::dot(rig->transform().rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(rig->transform().forward(), glm::normalize(carAt - p)), 1.0f, 1e-5f);
}

// With no gap there is no slide, yet the roll is (4 + 4) / 2 = 4. A roll taken from the difference
// of the two would be zero here.
TEST_F(CameraTest, ACarInLineWithTheOriginStillRollsByTwiceItsX) {
    rig->transform().SetPosition(Vec3(4, 50, 0));
    StartTracking();
    const Vec3 carAt(4, 0, 30);
    carObj->transform().SetPosition(carAt);
    Frame();
    const Vec3 p = rig->transform().position();
    EXPECT_NEAR(p.x, 4.0f, 1e-5f);
    const Quat expected = math::LookRotation(carAt - p, math::Up) * math::AngleAxis(4.0f, math::Forward);
    EXPECT_NEAR(std::fabs(glm::dot(rig->transform().rotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(CameraTest, WhilePausedTheZoomStandsStillButTheRigStillLooksAtTheCar) {
    StartTracking();
    Frame();
    const float fov = cam->fieldOfView;
    // With game time stopped the zoom has no time to advance, while aiming does not depend on it.
    // The car is moved so that there is something new to look at.
    engine->timeState().SetTimeScale(0);
    carObj->transform().SetPosition(Vec3(-15, 0, 35));
    Frames(5);
    EXPECT_EQ(cam->fieldOfView, fov);
    const Vec3 p = rig->transform().position();
    EXPECT_NEAR(glm::dot(rig->transform().forward(), glm::normalize(carObj->transform().position() - p)), 1.0f, 1e-5f);
}

// Tracking overwrites the rig's height, so the rig is put back at 50 before a check and a height
// still at 50 means no tracking took place.
TEST_F(CameraTest, NoTrackingWithoutPermissionACarOrAnEnabledCamera) {
    QV_GamePlayManager::OnPlayerSpawned.Raise(car);
    Frame();
    EXPECT_EQ(rig->transform().position(), Vec3(0, 50, 0));  // canTrack false: waiting
    // Set by hand, without the start event, so the origin is still zero.
    rig->canTrack = true;
    Frame();
    // Left on by the designers: tracks around the zero origin before the game starts.
    EXPECT_EQ(rig->transform().position(), Vec3(0, 0, 0));
    rig->transform().SetPosition(Vec3(0, 50, 0));
    cam->SetEnabled(false);
    Frame();
    EXPECT_EQ(rig->transform().position(), Vec3(0, 50, 0));
    cam->SetEnabled(true);
    Destroy(carObj);
    Frame();
    // The first frame lets the destruction go through. The check is made on the next one, from a
    // known position.
    rig->transform().SetPosition(Vec3(0, 50, 0));
    Frame();
    EXPECT_EQ(rig->transform().position(), Vec3(0, 50, 0));
}

}  // namespace
}  // namespace cw
