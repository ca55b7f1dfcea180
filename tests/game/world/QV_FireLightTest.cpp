/*
 * Watches a fire's light flicker and wander frame by frame, then checks that pausing holds it
 * still and that putting it out ends both. The fixture's light and fire component share one
 * object, and the tests compare its local position and intensity between frames.
 */
#include "game/world/QV_FireLight.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class QV_FireLightTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject* barrel = Create("Barrel");
        // The parent stands away from the origin, so the local positions checked below differ from
        // world ones.
        barrel->transform().SetPosition(Vec3(4, 0, 4));
        SceneObject* o = Create("Fire", barrel);
        light = o->AddComponent<Light>();
        fire = o->AddComponent<QV_FireLight>();
        Frames(10);
    }
    Light* light = nullptr;
    QV_FireLight* fire = nullptr;
};

TEST_F(QV_FireLightTest, FlickersAndWandersAroundOneMetreUp) {
    EXPECT_EQ(fire->m_Light.get(), light);
    EXPECT_GE(fire->m_Rnd, 0);
    EXPECT_LE(fire->m_Rnd, 100);
    Vec3 last = fire->transform().localPosition();
    float lastIntensity = light->intensity;
    int moves = 0, flickers = 0;
    for (int i = 0; i < 120; ++i) {
        Frame();
        const Vec3 p = fire->transform().localPosition();
        EXPECT_LE(glm::length(p - Vec3(0, 1, 0)), 0.9f);
        EXPECT_GE(light->intensity, 0);
        EXPECT_LE(light->intensity, 2.1f);
        // Adds 1 for each frame with a change. More than 100 of 120 leaves room for a few repeated
        // values.
        moves += p != last;
        flickers += light->intensity != lastIntensity;
        last = p;
        lastIntensity = light->intensity;
    }
    EXPECT_GT(moves, 100);
    EXPECT_GT(flickers, 100);
}

TEST_F(QV_FireLightTest, FrozenAtTimeScaleZero) {
    engine->timeState().SetTimeScale(0);
    // The reference values are taken after a frame at scale zero, so they already belong to the
    // paused state.
    Frame();
    const Vec3 p = fire->transform().localPosition();
    const float intensity = light->intensity;
    Frames(60);
    EXPECT_EQ(fire->transform().localPosition(), p);
    EXPECT_EQ(light->intensity, intensity);
}

TEST_F(QV_FireLightTest, ExtinguishStopsForGoodAndSwitchesTheLightOff) {
    fire->Extinguish();
    // Sampled after the call, so any later movement would show.
    const Vec3 p = fire->transform().localPosition();
    Frames(60);
    EXPECT_FALSE(fire->m_Burning);
    EXPECT_FALSE(light->enabled());
    EXPECT_EQ(fire->transform().localPosition(), p);
}

}  // namespace
}  // namespace cw
