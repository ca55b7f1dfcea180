// The driving controls are named for new players: from the countdown of the first waves until a
// few seconds into play, for the device last used, then faded out.
#include <gtest/gtest.h>

#include "game/gameplay/GameFixture.h"
#include "game/hud/QV_ControlsHint.h"
#include "game/hud/QV_DevicePrompts.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace cw {
namespace {

struct HintCase {
    const char* name;
    int wave;  // played, from 0
    Input::Device device;
    const char* line;  // shown; null: no hint
};
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class QV_ControlsHintTest : public test::GameTest, public ::testing::WithParamInterface<HintCase> {
protected:
    QV_ControlsHint* AddHint() {
        SceneObject* o = Create("ControlsHint");
        group = o->AddComponent<CanvasGroup>();
        SceneObject* line = Create("Label", o);
        label = line->AddComponent<Text>();
        prompts = line->AddComponent<QV_DevicePrompts>();
        prompts->label = label;
        prompts->keyboard = "keys";
        prompts->controller = "pad";
        prompts->touch = "pedals";
        auto* hint = o->AddComponent<QV_ControlsHint>();
        hint->showUpToWave = 2;
        hint->holdSeconds = 6;
        hint->fadeSeconds = 1;
        return hint;
    }
    bool Drawn() const { return group->alpha > 0 && label->gameObject().activeSelf(); }
    CanvasGroup* group = nullptr;
    Text* label = nullptr;
    QV_DevicePrompts* prompts = nullptr;
};

TEST_P(QV_ControlsHintTest, NamesTheControlsOfTheDeviceFromTheCountdownIntoPlay) {
    const HintCase& c = GetParam();
    PrefStore::Of(*engine).SetInt("NextWaveIndex", c.wave);
    PrefStore::Of(*engine).SetInt("SelectedWaveIndex", c.wave);
    QV_GamePlayManager* gm = AddGamePlay();
    QV_ControlsHint* hint = AddHint();
    Input::Of(*engine).NoteDevice(c.device);
    Frame();
    EXPECT_FALSE(Drawn()) << "nothing before the countdown";

    gm->StartGame();
    RunSeconds(1);
    ASSERT_EQ(Drawn(), c.line != nullptr);
    if (!c.line) return;
    EXPECT_EQ(label->text, c.line);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    RunSeconds(2 + 5.9f);  // the rest of the 3 s countdown, then just short of the hold
    EXPECT_FLOAT_EQ(group->alpha, 1);
    RunSeconds(0.6f);
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 1);
    RunSeconds(0.6f);
    EXPECT_FALSE(Drawn());
    EXPECT_FALSE(hint->showing());
}

INSTANTIATE_TEST_SUITE_P(Cases, QV_ControlsHintTest,
                         ::testing::Values(HintCase{"FirstWaveKeyboard", 0, Input::Device::Keyboard, "keys"},
                                           HintCase{"SecondWaveController", 1, Input::Device::Controller, "pad"},
                                           HintCase{"FirstWaveTouch", 0, Input::Device::Touch, "pedals"},
                                           HintCase{"ThirdWaveNone", 2, Input::Device::Keyboard, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// The line follows a change of device or keyboard layout while it shows, and a run that ends
// takes it away at once.
TEST_F(QV_ControlsHintTest, FollowsTheDeviceAndGoesWithTheRun) {
    QV_GamePlayManager* gm = AddGamePlay();
    AddHint();
    prompts->keyboard = "{w} keys";
    Frame();
    gm->StartGame();
    RunSeconds(1);
    EXPECT_EQ(label->text, "W keys");
    Input::Of(*engine).SetKeyLabel("w", "Z");
    Frame();
    EXPECT_EQ(label->text, "Z keys");
    Input::Of(*engine).NoteDevice(Input::Device::Controller);
    Frame();
    EXPECT_EQ(label->text, "pad");

    RunSeconds(3);
    gm->FinishGame(false);
    Frame();
    EXPECT_FALSE(Drawn());
}

}  // namespace
}  // namespace cw
