// The on-screen driving controls over the shipped HUD: the health and armor bars stay uncovered
// on every screen shape a phone or a desktop gives.
#include <gtest/gtest.h>

#include "game/gameplay/QV_GamePlayManager.h"
#include "game/hud/QV_UIManager.h"
#include "platform/content/SceneManager.h"
#include "platform/input/TouchControls.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

using Control = TouchControls::Control;

// True when the two rectangles share some area. The comparisons are strict, so rectangles that
// only touch do not overlap: one from x 0 to 10 and one starting at 10 fail the test 10 < 10.
bool Overlap(const DrawRect& a, const DrawRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class TouchControlsHudTest : public test::EngineTest {};

TEST_F(TouchControlsHudTest, HealthAndArmorBarsStayUncoveredOnEveryScreenShape) {
    StartEngine(CRASHWAVE_CONTENT_DIR);
    // Clears the static controller so that one left by an earlier test is not taken for the one in
    // this scene.
    QV_GamePlayManager::instance = nullptr;
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("Farmland")) << SceneManager::Of(*engine).lastError();
    Frame();
    auto* hud = scene().FindFirstObjectOfType<QV_UIManager>();
    ASSERT_NE(hud, nullptr);
    // The bars belong to the play panel, which has to be open for them to be laid out.
    hud->StartGame();  // the play panel with the bars
    Frame();
    ASSERT_TRUE(hud->hpSlider && hud->armorSlider);
    ASSERT_TRUE(hud->gamePlay && hud->gamePlay->activeInHierarchy());

    // Wide and tall shapes alike, from 4:3 to long phone screens in both directions.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{2340, 1080},
                        std::pair{720, 1560}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine->SetScreenSize(w, h);
        // Asked for after the size is set, so the bars' rectangles belong to this screen. RectOf
        // gets the same width and height, which makes the two comparable.
        const UILayout& layout = UISystem::Of(*engine).Layout();
        for (Slider* bar : {hud->hpSlider.get(), hud->armorSlider.get()}) {
            const UILayout::Node* n = layout.Find(bar->gameObject());
            ASSERT_NE(n, nullptr) << bar->gameObject().Path() << " is not laid out";
            for (Control c : {Control::SteerLeft, Control::SteerRight, Control::Gas, Control::Brake, Control::Reverse})
                EXPECT_FALSE(Overlap(n->rect, TouchControls::RectOf(c, w, h)))
                    << bar->gameObject().Path() << " under control " << static_cast<int>(c);
        }
    }
}

}  // namespace
}  // namespace cw
