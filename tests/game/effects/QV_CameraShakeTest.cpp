// The shake moves the camera inside its rig and puts it back exactly; a pause holds it.
#include <gtest/gtest.h>

#include "game/effects/QV_CameraShake.h"
#include "game/menu/QV_Options.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Slider.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Adds trauma to a shake and steps the engine by frames or seconds, then compares the camera's
// local position with its resting place. Trauma raises the offset, drains with game time and is
// capped at 1. The camera hangs in a rig, as a child, so the checks are on local coordinates. The
// last test also sends a strength through the options and the preference store before it shakes.
class QV_CameraShakeTest : public test::EngineTest {
protected:
    void SetUp() override {
        StartEngine();
        SceneObject* rig = Create("Rig");
        // Neither the rig nor the camera's resting place is at zero, so a shake that wrote world
        // positions, or returned to a local zero, would show.
        rig->transform().SetPosition(Vec3(3, 12, -80));
        cam = Create("Camera", rig);
        cam->tag = "MainCamera";
        cam->transform().SetLocalPosition(home);
        cam->AddComponent<Camera>();
        shake = Create("Feedback")->AddComponent<QV_CameraShake>();
    }
    const Vec3 home{0.1f, -0.3f, 0.7f};
    SceneObject* cam = nullptr;
    QV_CameraShake* shake = nullptr;
};

TEST_F(QV_CameraShakeTest, AHardHitMovesTheCameraAndItReturnsExactlyHome) {
    shake->AddTrauma(0.8f);
    Frames(3);
    EXPECT_GT(glm::length(shake->offset()), 0.01f);
    // Exact equality: the offset has to be added to the remembered resting place, not piled up
    // frame by frame, or rounding would creep in.
    EXPECT_EQ(cam->transform().localPosition(), home + shake->offset());
    RunSeconds(0.5f);  // 0.8 trauma at 2.5 a second lasts 0.32 s
    EXPECT_EQ(shake->trauma(), 0);
    EXPECT_EQ(shake->offset(), Vec3(0));
    EXPECT_EQ(cam->transform().localPosition(), home);
}

TEST_F(QV_CameraShakeTest, HitsAddUpToAFullShakeAndAWeakOneIsSmaller) {
    shake->AddTrauma(0.2f);
    Frame();
    const float weak = glm::length(shake->offset());
    shake->AddTrauma(0.7f);
    shake->AddTrauma(0.7f);
    // No frame runs between the hits and this check, so the cap applies at once: what is left of
    // 0.2, plus 1.4, reads as 1.
    EXPECT_EQ(shake->trauma(), 1);
    float strong = 0;
    for (int i = 0; i < 5; ++i) {
        Frame();
        // The largest of five frames counts, so one frame with a small offset does not decide the
        // result.
        strong = std::max(strong, glm::length(shake->offset()));
    }
    EXPECT_GT(strong, 4 * weak);
    EXPECT_LE(strong, shake->maxOffset * 1.3f);
}

TEST_F(QV_CameraShakeTest, APauseHoldsTheShakeAndDisablingPutsTheCameraBack) {
    shake->AddTrauma(1);
    Frame();
    engine->timeState().SetTimeScale(0);
    const float held = shake->trauma();
    // At 2.5 a second a full shake is over in 0.4 s, so this second would empty it if the pause
    // did not hold.
    RunSeconds(1);
    EXPECT_EQ(shake->trauma(), held);
    engine->timeState().SetTimeScale(1);
    Frame();
    EXPECT_LT(shake->trauma(), held);
    shake->SetEnabled(false);
    EXPECT_EQ(cam->transform().localPosition(), home);
    EXPECT_EQ(shake->offset(), Vec3(0));
}

TEST_F(QV_CameraShakeTest, TheStrengthChosenInTheOptionsScalesTheShake) {
    shake->AddTrauma(1);
    Frame();
    const float full = glm::length(shake->offset());
    ASSERT_GT(full, 0.1f);
    engine->Destroy(shake->gameObject());
    Frame();
    // Chosen on an options slider, as its designer call hands it over, in the garage or the pause
    // menu: the next shake goes by it. A stored value out of range (a damaged store) is clamped.
    SceneObject* panel = Create("OptionsProbe");
    auto* options = panel->AddComponent<QV_Options>();
    auto* slider = Create("Slider", panel)->AddComponent<Slider>();
    const std::pair<float, float> cases[] = {{1, 1}, {0.5f, 0.5f}, {0, 0}, {-3, 0}, {7, 1}};
    for (const auto& [stored, scale] : cases) {
        // A fresh shake for each strength, so its first shaken frame can be compared with the one
        // measured as full. It runs a frame before the option changes, so the choice has to reach
        // a shake already in the scene.
        auto* s = Create("Feedback")->AddComponent<QV_CameraShake>();
        Frame();
        slider->SetValueWithoutNotify(stored);
        options->SetCameraShake(slider);
        // Values outside 0 to 1 are written straight to the store after the options call, so the
        // clamp has to happen on reading: -3 gives no shake, 7 a full one.
        if (stored >= 0 && stored <= 1)
            EXPECT_FLOAT_EQ(PrefStore::Of(*engine).GetFloat("CameraShake"), stored);
        else
            PrefStore::Of(*engine).SetFloat("CameraShake", stored);
        s->AddTrauma(1);
        Frame();
        EXPECT_NEAR(glm::length(s->offset()), full * scale, 1e-5f) << "stored " << stored;
        engine->Destroy(s->gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace cw
