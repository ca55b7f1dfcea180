/*
 * Tips a lamp built from a light and a glowing bulb under one root, and checks that a 40 degree
 * lean changes nothing while an 80 degree one makes both flicker and then go dark for good. SetUp
 * gives the light and bulb their starting values, and Lit() compares against those same numbers.
 */
#include "game/world/QV_LampOut.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class QV_LampOutTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lamp = Create("Lamp");
        light = Create("Light", lamp)->AddComponent<Light>();
        light->intensity = 2.6f;
        bulb = Create("Bulb", lamp)->AddComponent<MeshRenderer>();
        bulb->emission = {1, 0.8f, 0.45f, 1};
        out = lamp->AddComponent<QV_LampOut>();
        out->light = Ref<Light>(light);
        out->bulb = Ref<MeshRenderer>(bulb);
    }
    void Lean(float degrees) { lamp->transform().SetRotation(glm::angleAxis(glm::radians(degrees), math::Right)); }
    bool Lit() const { return light->intensity == 2.6f && bulb->emission == Color(1, 0.8f, 0.45f, 1); }

    SceneObject* lamp = nullptr;
    Light* light = nullptr;
    MeshRenderer* bulb = nullptr;
    QV_LampOut* out = nullptr;
};

TEST_F(QV_LampOutTest, AStandingOrLeaningLampStaysLit) {
    Frames(30);
    EXPECT_TRUE(Lit());
    Lean(40);  // under the 45 degrees
    Frames(60);
    EXPECT_TRUE(Lit());
    EXPECT_FALSE(out->isOut());
}

TEST_F(QV_LampOutTest, KnockedOverItSputtersThenGoesOutForGood) {
    Frames(5);
    Lean(80);
    int offs = 0, ons = 0;
    // A frame counts as off only when light and bulb are both fully dark, and as on only when both
    // are back at their starting values, so a frame where they disagree adds to neither.
    for (int i = 0; i < 27; ++i) {  // within the half second
        Frame();
        offs += light->intensity == 0 && bulb->emission == Color(0, 0, 0, 0);
        ons += Lit();
    }
    EXPECT_GE(offs, 2);
    EXPECT_GE(ons, 2);
    EXPECT_FALSE(out->isOut());
    Frames(10);
    EXPECT_TRUE(out->isOut());
    EXPECT_FALSE(light->enabled());
    EXPECT_EQ(light->intensity, 0);
    EXPECT_EQ(bulb->emission, Color(0, 0, 0, 0));
    Lean(0);  // stood back up, it stays dark
    Frames(30);
    EXPECT_FALSE(light->enabled());
    EXPECT_EQ(bulb->emission, Color(0, 0, 0, 0));
}

}  // namespace
}  // namespace cw
