// One click sound per button click, for any button of the scene: one shown later, one cloned at
// run time, one on a paused screen; none for a button that cannot be pressed.
#include <gtest/gtest.h>

#include "game/effects/QV_ButtonClicks.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Puts the click component on a canvas in a freshly started engine and judges it by the running
// one-shot count of its audio source. Buttons come from MakeButton, whose listener counts presses
// in a separate counter, so a test can tell a handled click from a played sound. Each test runs a
// frame after its setup and before the first click or navigation push, then calls the button or
// raises the event directly, with no pointer or key input involved.
class QV_ButtonClicksTest : public test::EngineTest {
protected:
    void SetUp() override {
        StartEngine();
        // 2000 mono samples at 22050 Hz last about 0.09 s; the pause test needs the sound still
        // playing a frame after the click.
        clip = AudioClip::FromSamples("ui_click", 22050, 1, std::vector<int16_t>(2000, 1000));
        canvas = Create("UI");
        canvas->AddComponent<Canvas>();
        clicks = canvas->AddComponent<QV_ButtonClicks>();
        clicks->clip = Ref<AudioClip>(clip.get());
    }
    Button* MakeButton(const std::string& name, SceneObject* parent) {
        auto* b = Create(name, parent)->AddComponent<Button>();
        b->onClick.AddListener([this] { ++pressed; });
        return b;
    }
    std::unique_ptr<AudioClip> clip;
    SceneObject* canvas = nullptr;
    QV_ButtonClicks* clicks = nullptr;
    int pressed = 0;
};

TEST_F(QV_ButtonClicksTest, EveryButtonThatTakesAClickPlaysTheClickOnce) {
    Button* start = MakeButton("Start", canvas);
    SceneObject* panel = Create("Panel", canvas);
    // Hidden before its button is made, so that button is inactive through the first frame.
    panel->SetActive(false);
    Button* later = MakeButton("Later", panel);
    Frame();

    start->OnPointerClick();
    EXPECT_EQ(clicks->source()->oneShotCount(), 1u);
    later->OnPointerClick();  // hidden: no click at all
    EXPECT_EQ(clicks->source()->oneShotCount(), 1u);
    panel->SetActive(true);
    later->OnPointerClick();
    EXPECT_EQ(clicks->source()->oneShotCount(), 2u);
    // No frame runs between cloning and clicking, so the clone must sound at once.
    Button* clone = Instantiate(start->gameObject(), &canvas->transform())->GetComponent<Button>();
    clone->OnPointerClick();
    EXPECT_EQ(clicks->source()->oneShotCount(), 3u);
    start->interactable = false;
    start->OnPointerClick();
    EXPECT_EQ(clicks->source()->oneShotCount(), 3u);
    // Start and Later add one each; the hidden and non-interactable clicks add none, so three
    // sounds go with two presses.
    EXPECT_EQ(pressed, 2) << "the clone's run-time listener is not copied";
}

TEST_F(QV_ButtonClicksTest, ThePausePanelsButtonsClickWhileAllOtherSoundIsPaused) {
    Button* resume = MakeButton("Resume", canvas);
    Frame();
    AudioSystem::Of(*engine).SetPaused(true);
    resume->OnPointerClick();
    Frame();
    EXPECT_TRUE(clicks->source()->isPlaying());
    AudioSystem::Of(*engine).SetPaused(false);
}

TEST_F(QV_ButtonClicksTest, EachNavigationPushThatMovesTheSelectionTicksSofterThanAClick) {
    auto move = AudioClip::FromSamples("ui_move", 22050, 1, std::vector<int16_t>(800, 1000));
    clicks->moveClip = Ref<AudioClip>(move.get());
    Frame();
    UINavigation& ui = UISystem::Of(*engine).navigation();
    ui.navigated.Raise(*MakeButton("A", canvas));
    ASSERT_EQ(clicks->source()->oneShotCount(), 1u);
    // Compares the two volume settings, not the loudness of what was played.
    EXPECT_LT(clicks->moveVolume, clicks->volume);
    clicks->moveClip = nullptr;
    ui.navigated.Raise(*MakeButton("B", canvas));
    EXPECT_EQ(clicks->source()->oneShotCount(), 1u) << "without a move clip, pushes are silent";
}

TEST_F(QV_ButtonClicksTest, AfterTheSceneEndsClicksPlayNothing) {
    Button* b = MakeButton("B", canvas);
    Frame();
    // Disabling the component stands for the scene's end; the button itself stays enabled.
    clicks->SetEnabled(false);
    b->OnPointerClick();
    EXPECT_EQ(clicks->source()->oneShotCount(), 0u);
}

}  // namespace
}  // namespace cw
