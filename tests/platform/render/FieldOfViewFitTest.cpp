/*
 * Checks that the component rewrites its camera's vertical view each frame from the screen size,
 * and that FieldOfViewFor gives the same answer for any size passed in.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/FieldOfViewFit.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class FieldOfViewFitTest : public test::EngineTest {};

TEST_F(FieldOfViewFitTest, WidensTheVerticalViewOnlyWhereTheScreenIsTooNarrow) {
    SceneObject* o = Create("MainCamera");
    auto* cam = o->AddComponent<Camera>();
    auto* fit = o->AddComponent<FieldOfViewFit>();
    fit->verticalFieldOfView = 55;
    fit->minHorizontalFieldOfView = 50;
    Frame();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 55) << "16:9 already sees 85 degrees across";

    engine->SetScreenSize(720, 1280);
    Frame();
    // tan(25 deg) / (720 / 1280), doubled.
    EXPECT_NEAR(cam->fieldOfView, 2 * glm::degrees(std::atan(std::tan(glm::radians(25.0f)) * 1280 / 720)), 1e-3);
    EXPECT_NEAR(fit->FieldOfViewFor(1000, 1000), 55, 1e-4);
    fit->minHorizontalFieldOfView = 120;
    // A 120 degree width needs 2 * atan(tan(60) * 100) = 179.3 degrees of height here, so the cap
    // applies.
    EXPECT_FLOAT_EQ(fit->FieldOfViewFor(100, 10000), 179) << "never a half turn or more";
}

}  // namespace
}  // namespace cw
