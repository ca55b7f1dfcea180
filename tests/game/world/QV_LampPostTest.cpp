/*
 * Tilts a lamp that also has a solid pole and a fall sound, and checks its two stages. Going down
 * shows within one frame of the knock, as a new pole layer and one sound; going out follows only
 * after the light and bulb have sputtered. The last test gives a layer name the project lacks and
 * expects one logged error, an unchanged pole and a lamp that still goes dark.
 */
#include "game/world/QV_LampPost.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class QV_LampPostTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lamp = Create("Lamp");
        light = Create("Light", lamp)->AddComponent<Light>();
        light->intensity = 2.6f;
        bulb = Create("Bulb", lamp)->AddComponent<MeshRenderer>();
        bulb->emission = {1, 0.8f, 0.45f, 1};
        pole = Create("Pole", lamp);
        // Differs from the 0 expected after a fall, so the tests can tell a moved pole from an
        // untouched one.
        pole->layer = 11;
        pole->AddComponent<BoxCollider>()->size = Vec3(0.2f, 5, 0.2f);
        out = lamp->AddComponent<QV_LampPost>();
        out->fallenLayer = "Default";
        out->light = Ref<Light>(light);
        out->bulb = Ref<MeshRenderer>(bulb);
        out->fallSound = clip.get();
    }
    void Lean(float degrees) { lamp->transform().SetRotation(glm::angleAxis(glm::radians(degrees), math::Right)); }
    bool Lit() const { return light->intensity == 2.6f && bulb->emission == Color(1, 0.8f, 0.45f, 1); }
    // The sounds of its fall heard so far (each is a child of the lamp while it plays).
    int FallSounds() const {
        int n = 0;
        // Counts only sources still playing, so a sound that has ended drops out of the result.
        for (Transform* c : lamp->transform().children())
            if (c->gameObject().name == "Fall Sound" && c->gameObject().GetComponent<AudioSource>()->isPlaying()) ++n;
        return n;
    }

    // One second of silence: 22050 samples at 22050 Hz, one channel. The knock's sound starts 72
    // frames (27 + 10 + 30 + 5) before the final check, which relies on it having ended by then.
    std::unique_ptr<AudioClip> clip = AudioClip::FromSamples("clang", 22050, 1, std::vector<int16_t>(22050, 0));

    SceneObject* lamp = nullptr;
    SceneObject* pole = nullptr;
    Light* light = nullptr;
    MeshRenderer* bulb = nullptr;
    QV_LampPost* out = nullptr;
};

TEST_F(QV_LampPostTest, AStandingOrLeaningLampStaysLit) {
    Frames(30);
    EXPECT_TRUE(Lit());
    Lean(40);  // under the 45 degrees
    Frames(60);
    EXPECT_TRUE(Lit());
    EXPECT_FALSE(out->isDown());
    EXPECT_EQ(pole->layer.get(), 11);
    EXPECT_EQ(FallSounds(), 0);
}

TEST_F(QV_LampPostTest, KnockedOverItSputtersThenGoesOutForGood) {
    Frames(5);
    Lean(80);
    Frame();
    EXPECT_TRUE(out->isDown());
    EXPECT_EQ(pole->layer.get(), 0) << "the pole is debris at once";
    EXPECT_EQ(FallSounds(), 1) << "heard as it goes down";
    int offs = 0, ons = 0;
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
    // A second knock after standing upright shows that the fall happens once: neither the light
    // nor the sound starts again.
    Lean(80);
    Frames(5);
    EXPECT_FALSE(light->enabled());
    EXPECT_EQ(bulb->emission, Color(0, 0, 0, 0));
    EXPECT_EQ(FallSounds(), 0) << "the first has ended; the second knock is silent";
}

TEST_F(QV_LampPostTest, AnUnknownFallenLayerIsNamedAndTheLampStillGoesOut) {
    out->fallenLayer = "Rubble";
    Lean(90);
    Frames(40);
    EXPECT_EQ(pole->layer.get(), 11);
    EXPECT_TRUE(out->isOut());
    // Exactly one line although the lamp lay tipped for 40 frames, so the error must not repeat
    // per frame.
    ASSERT_EQ(log.errorLines().size(), 1u);
    EXPECT_EQ(log.errorLines()[0], "Lamp: QV_LampPost.fallenLayer \"Rubble\" is no layer of the project");
}

}  // namespace
}  // namespace cw
