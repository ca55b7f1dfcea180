// The shipped garage on wide, 4:3, long and upright screens, with no panel open and with each
// panel open: every text fits its box and shows, every button a player can see lies on the screen,
// is big enough for a thumb and is not covered by anything else.
#include <gtest/gtest.h>

#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/menu/QV_MainMenuManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "support/CachedAssets.h"
#include "support/EngineFixture.h"
#include "support/LayoutCheck.h"

namespace cw {
namespace {

constexpr float kThumb = 56;  // layout units: the smallest side of a button

class MainMenuLayoutTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::ForgetCachedDataAssets();
        QV_MainMenuManager::instance = nullptr;
        StartEngine(CRASHWAVE_CONTENT_DIR);
    }

    // Checks the texts on the screen and the buttons below `root` that are shown; returns how
    // many buttons.
    int CheckButtons(SceneObject& root, int w, int h) {
        const auto faults = test::LayoutCheck{w, h, &root, nullptr}.Faults(*engine);
        EXPECT_TRUE(faults.empty()) << test::Lines(faults);
        const float scale = scene().Find("UI")->GetComponent<Canvas>()->ScaleFactorFor(w, h);
        UISystem& ui = UISystem::Of(*engine);
        int checked = 0;
        for (Button* b : root.GetComponentsInChildren<Button>()) {
            if (!b->gameObject().activeInHierarchy()) continue;
            const std::string path = b->gameObject().Path();
            SCOPED_TRACE(path);
            const DrawRect r = b->GetComponent<UIRect>()->RectFor(w, h);
            EXPECT_GE(r.x, -0.5f);
            EXPECT_GE(r.y, -0.5f);
            EXPECT_LE(r.x + r.width, w + 0.5f);
            EXPECT_LE(r.y + r.height, h + 0.5f);
            EXPECT_GE(std::min(r.width, r.height), kThumb * scale - 0.5f);
            const UISystem::Hit hit = ui.HitTest({r.x + r.width / 2, r.y + r.height / 2});
            EXPECT_EQ(hit.receiver, b) << "covered by " << (hit.object ? hit.object->Path() : "nothing");
            ++checked;
        }
        return checked;
    }
};

TEST_F(MainMenuLayoutTest, EveryShownButtonIsOnScreenThumbSizedAndUncovered) {
    struct Screen {
        int w, h;
    };
    for (Screen s : {Screen{1280, 720}, Screen{720, 1280}, Screen{1920, 1080}, Screen{2340, 1080}, Screen{1080, 2340},
                     Screen{1024, 768}, Screen{720, 1560}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        engine->SetScreenSize(s.w, s.h);
        ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("MainMenu")) << SceneManager::Of(*engine).lastError();
        Frames(2);
        QV_MainMenuManager& menu = *QV_MainMenuManager::Instance();

        // The developer corner too, and every shop row as if the car had the largest rack, with a
        // buy and a repair offer.
        menu.developerMenu->SetActive(true);
        for (auto& row : menu.weaponButtons) {
            row.content->SetActive(true);
            row.buyButton->gameObject().SetActive(true);
            row.repairButton->gameObject().SetActive(true);
        }
        Frame();
        const int shown = CheckButtons(*scene().Find("UI"), s.w, s.h);
        EXPECT_GE(shown, 10 + 2 * static_cast<int>(menu.weaponButtons.size())) << shown;

        for (SceneObject* panel : {menu.sceneSelectMenu.get(), menu.optionsMenu.get(), menu.creditsMenu.get(),
                                   scene().Find("UI/ConfirmReset")}) {
            SCOPED_TRACE(panel->name);
            menu.OpenMenu(panel);
            Frame();
            EXPECT_GE(CheckButtons(*panel, s.w, s.h), 1) << "at least its close button";
            menu.OpenMenu(panel);
        }
        menu.OpenMenu(menu.loadingMenu.get());
        Frame();
        SCOPED_TRACE("loading");
        CheckButtons(*menu.loadingMenu, s.w, s.h);
    }
}

}  // namespace
}  // namespace cw
