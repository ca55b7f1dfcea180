// The shipped wave list shows each wave's stored best time on its button, in wave order across
// the lines, and nothing for a wave without one or with a damaged value.
#include <gtest/gtest.h>

#include <cmath>

#include "game/data/QV_Keys.h"
#include "game/hud/QV_UIInfo.h"
#include "game/menu/QV_MainMenuManager.h"
#include "platform/content/SceneManager.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/CachedAssets.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class QV_WaveListBestTest : public test::EngineTest {};

TEST_F(QV_WaveListBestTest, EachWaveButtonShowsItsBestTime) {
    test::ForgetGarage();
    EngineConfig cfg;
    cfg.contentDir = CRASHWAVE_CONTENT_DIR;
    StartEngine(cfg);
    struct Case {
        int wave;  // from 0, as the keys count
        float stored;
        const char* shown;
    };
    const Case cases[] = {
        {0, 48.5f, "best 0:48"}, {1, 0, ""}, {2, -5, ""}, {3, 95.2f, "best 1:35"},
        {4, NAN, ""}, {10, 61, "best 1:01"}, {24, 3600, "best 60:00"},
    };
    PrefStore& prefs = PrefStore::Of(*engine);
    prefs.SetInt("NextWaveIndex", 24);
    for (const Case& c : cases)
        if (c.stored != 0) prefs.SetFloat(QV_Keys::WaveBestTime(c.wave), c.stored);
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("MainMenu")) << SceneManager::Of(*engine).lastError();
    Frames(2);
    std::string why;
    ASSERT_TRUE(ClickPath(*engine, "UI/Garage/SelectWave", why)) << why;
    Frames(2);
    for (const Case& c : cases) {
        Transform* line = scene().Find("UI/Waves/Lines/Line" + std::to_string(c.wave / 10))->transform().GetChild(c.wave % 10);
        const Text* label = line->Find("Best")->gameObject().GetComponent<Text>();
        EXPECT_EQ(label->text, c.shown) << "wave " << c.wave + 1;
    }
}

}  // namespace
}  // namespace cw
