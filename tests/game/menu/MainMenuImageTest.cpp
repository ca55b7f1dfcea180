// The shipped garage drawn offscreen, wide and upright: the car on show is in the picture, clear
// of the panels, and the play button is drawn in its colour. Skipped without offscreen GL.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/menu/QV_MainMenuManager.h"
#include "platform/render/Image.h"
#include "platform/render/RenderFixture.h"  // pixel printing
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "support/CachedAssets.h"
#include "support/OffscreenFixture.h"

namespace cw {
namespace {

class MainMenuImageTest : public test::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped()) return;
        test::ForgetCachedDataAssets();
        QV_MainMenuManager::instance = nullptr;
        StartEngine(CRASHWAVE_CONTENT_DIR);
    }

    Image Capture() {
        Image img;
        const auto err = system_->Capture(*engine, img);
        EXPECT_EQ(err, std::nullopt) << *err;
        return img;
    }

};

TEST_F(MainMenuImageTest, TheShownCarIsInThePictureBetweenThePanels) {
    struct Screen {
        int w, h;
        int x0, y0, x1, y1;  // where the car stands in the picture (pixels, top-left origin)
    };
    for (Screen s : {Screen{640, 360, 220, 130, 420, 235}, Screen{360, 640, 90, 260, 270, 380}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        engine->SetScreenSize(s.w, s.h);
        ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("MainMenu")) << SceneManager::Of(*engine).lastError();
        RunSeconds(1);
        const Image with = Capture();
        QV_MainMenuManager& menu = *QV_MainMenuManager::Instance();
        for (auto& car : menu.instantiatedPlayerVehicles) car->SetActive(false);
        Frame();
        const Image without = Capture();

        // The car changes a good share of the region it stands in; nothing covers it there.
        int changed = 0;
        for (int y = s.y0; y < s.y1; ++y)
            for (int x = s.x0; x < s.x1; ++x) {
                const Rgba8 a = with.At(x, y), b = without.At(x, y);
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
            }
        EXPECT_GT(changed, (s.x1 - s.x0) * (s.y1 - s.y0) / 8) << changed;

        // The play button shows green at its centre.
        const DrawRect play = menu.nextWaveButton->GetComponent<UIRect>()->RectFor(s.w, s.h);
        const Rgba8 p = with.At(static_cast<int>(play.x + play.width / 2), static_cast<int>(play.y + 4));
        EXPECT_TRUE(p.g > p.r + 40 && p.g > p.b + 40) << p;
    }
}

}  // namespace
}  // namespace cw
