// The shipped garage's controls panel, used as a player uses it: a key chosen for a part plays
// it, the key it displaced takes the old one's part, and the choice outlives a restart; Esc or
// Enter, a click elsewhere or the panel closing give a choice up, and Reset puts every key back.
#include <gtest/gtest.h>

#include "game/data/QV_Settings.h"
#include "game/hud/QV_UIInfo.h"
#include "game/menu/QV_KeyBindings.h"
#include "game/menu/QV_MainMenuManager.h"
#include "platform/input/Input.h"
#include "platform/input/KeyMapStore.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "support/CachedAssets.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

constexpr const char* kPanel = "UI/Options/Controls";

class KeyBindingsTest : public test::EngineTest {
protected:
    void SetUp() override { Boot(); }
    // The game started on the same store: what a restart sees.
    void Boot() {
        StopEngine();
        test::ForgetGarage();
        EngineConfig cfg;
        cfg.contentDir = CRASHWAVE_CONTENT_DIR;
        cfg.prefsPath = files.path() + "/prefs.sqlite";
        StartEngine(cfg);
        ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("MainMenu")) << SceneManager::Of(*engine).lastError();
        Frames(2);
    }
    Input& in() { return Input::Of(*engine); }
    // A press and release of the button at `path`, a second after the last, past the moment a
    // newly shown button ignores presses.
    void Tap(const std::string& path) {
        RunSeconds(1);
        std::string why;
        ASSERT_TRUE(ClickPath(*engine, path, why)) << path << ": " << why;
        Frame();
    }
    void OpenControls() {
        Tap("UI/TopBar/OptionsButton");
        Tap("UI/Options/ControlsButton");
        ASSERT_TRUE(Shown(kPanel));
    }
    void Key(const std::string& key) {
        in().SetKey(key, true);
        Frame();
        in().SetKey(key, false);
        Frame();
    }
    float DriveWith(const std::string& key) {
        in().SetKey(key, true);
        Frame();
        const float v = in().GetAxis("Vertical");
        in().SetKey(key, false);
        Frame();
        return v;
    }
    bool Shown(const std::string& path) { return scene().Find(path)->activeInHierarchy(); }
    std::string KeyText(const std::string& row) {
        return scene().Find(std::string(kPanel) + "/" + row + "/Key/Label")->GetComponent<Text>()->text;
    }
    QV_KeyBindings& panel() { return *scene().Find(kPanel)->GetComponent<QV_KeyBindings>(); }
    test::TempContent files;  // the store's directory
};

TEST_F(KeyBindingsTest, AChosenKeyPlaysThePartAndTheChoiceOutlivesARestart) {
    OpenControls();
    EXPECT_EQ(KeyText("Drive"), "W");
    EXPECT_EQ(KeyText("Handbrake"), "Space");
    Tap(std::string(kPanel) + "/Drive/Key");
    EXPECT_EQ(KeyText("Drive"), "PRESS A KEY");
    Key("i");
    EXPECT_EQ(KeyText("Drive"), "I");
    EXPECT_EQ(panel().choosing(), "");
    EXPECT_EQ(DriveWith("i"), 1);
    EXPECT_EQ(DriveWith("w"), 0) << "w took i's part, which is none";

    Tap(std::string(kPanel) + "/SteerLeft/Key");
    Key("s");  // brake's key: the two trade
    EXPECT_EQ(KeyText("SteerLeft"), "S");
    EXPECT_EQ(KeyText("Reverse"), "A");
    const Color& shown = scene().Find(std::string(kPanel) + "/Reverse/Key")->GetComponent<UIImage>()->color;
    EXPECT_EQ(shown, panel().tradedColor) << "the row whose key was taken says so";
    EXPECT_EQ(DriveWith("a"), -1);
    RunSeconds(panel().tradedSeconds);
    EXPECT_NE(shown, panel().tradedColor) << "for a moment";

    Boot();
    EXPECT_EQ(in().LabelKeys("{w} {s} {a}"), "I A S") << "the store kept the map";
    EXPECT_EQ(DriveWith("i"), 1);
    OpenControls();
    EXPECT_EQ(KeyText("Drive"), "I");
    Tap(std::string(kPanel) + "/Reset");
    EXPECT_EQ(KeyText("Drive"), "W");
    EXPECT_EQ(KeyText("Reverse"), "S");
    EXPECT_TRUE(in().keyMap().empty());
    EXPECT_FALSE(PrefStore::Of(*engine).HasKey(KeyMapStore::kPrefKey));
}

TEST_F(KeyBindingsTest, AKeyboardAloneMovesAKey) {
    OpenControls();
    Key("return");  // selects the panel's start: the first row
    Key("down");
    Key("return");
    EXPECT_EQ(panel().choosing(), "s");
    Key("k");
    EXPECT_EQ(KeyText("Reverse"), "K");
    EXPECT_EQ(DriveWith("k"), -1);
}

TEST_F(KeyBindingsTest, EscEnterAClickElsewhereOrClosingThePanelGiveTheChoiceUp) {
    OpenControls();
    for (const char* menuKey : {"escape", "return"}) {
        Tap(std::string(kPanel) + "/Drive/Key");
        Key(menuKey);
        EXPECT_TRUE(Shown(kPanel)) << menuKey << " gave up the choice and did not close the panel";
        EXPECT_EQ(KeyText("Drive"), "W") << menuKey;
        EXPECT_EQ(panel().choosing(), "") << menuKey;
        EXPECT_TRUE(in().keyMap().empty()) << menuKey;
    }

    Tap(std::string(kPanel) + "/Drive/Key");
    for (bool down : {true, false}) {  // a click on no button, on the coins
        in().SetPointer({40, 40}, down);
        Frame();
    }
    EXPECT_EQ(KeyText("Drive"), "W");
    EXPECT_EQ(DriveWith("i"), 0) << "the next key goes to the game again";

    Tap(std::string(kPanel) + "/Drive/Key");
    Tap(std::string(kPanel) + "/Close");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("UI/Options")) << "the X goes back to the options";
    EXPECT_EQ(DriveWith("w"), 1) << "a closed panel waits for no key";
    EXPECT_TRUE(in().keyMap().empty());

    Tap("UI/Options/ControlsButton");
    ASSERT_TRUE(Shown(kPanel));
    const Text& help = *scene().Find(std::string(kPanel) + "/Help")->GetComponent<Text>();
    EXPECT_EQ(help.text.rfind("Pick an action", 0), 0u) << help.text;
    in().SetControllerAxis("leftx", 1);  // a pad's push: its player is told where the keys are not
    Frame();
    in().SetControllerAxis("leftx", 0);
    EXPECT_EQ(help.text.rfind("These are the keyboard's keys. A controller", 0), 0u) << help.text;
    Key("escape");
    EXPECT_FALSE(Shown(kPanel)) << "with no choice open, Esc backs out to the options";
    EXPECT_TRUE(Shown("UI/Options"));
}

TEST_F(KeyBindingsTest, ThePauseMenuHasThePanelAndEscLeavesItForThePauseMenu) {
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("Farmland")) << SceneManager::Of(*engine).lastError();
    Frames(2);
    Tap("HUD/Entrance/Start");
    RunSeconds(4);  // the countdown
    Tap("HUD/GamePlay/Pause");
    ASSERT_TRUE(Shown("HUD/Options"));
    Tap("HUD/Options/Settings/ControlsButton");
    ASSERT_TRUE(Shown("HUD/Options/Controls"));
    Tap("HUD/Options/Controls/Handbrake/Key");
    Key("left shift");
    EXPECT_EQ(in().LabelKeys("{space}"), "Left shift");
    Key("escape");
    EXPECT_FALSE(Shown("HUD/Options/Controls"));
    EXPECT_TRUE(Shown("HUD/Options")) << "still paused";
    Key("escape");
    EXPECT_FALSE(Shown("HUD/Options")) << "and the next Esc resumes";
}

}  // namespace
}  // namespace cw
