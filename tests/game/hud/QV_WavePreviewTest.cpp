// The entrance panel's preview of the wave: its zombies by kind, added up over the catalogue's
// groups in their order, and the bonus that clearing it pays.
#include <gtest/gtest.h>

#include "game/data/QV_Waves.h"
#include "game/gameplay/GameFixture.h"
#include "game/hud/QV_WavePreview.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "support/CachedAssets.h"

namespace cw {
namespace {

// Starts the engine on a small wave catalogue written to temporary content, so the expected texts
// don't depend on the shipped waves. The file has to be written before the engine starts on that
// folder. One test asks for the roster by wave index, the other stores a selection and reads the
// labels a frame later.
class QV_WavePreviewTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::ForgetCachedDataAssets();
        test::WriteGameContent(files);
        files.Write("resources/QV_Waves.json", R"({"class": "QV_Waves", "wave": [
            {"sceneName": "Level", "waveCompletedPoints": 150, "waveUnit": [
                {"name": "Walker", "amount": 2}, {"name": "Boss", "amount": 2}, {"name": "Walker", "amount": 1},
                {"name": "Runner", "amount": 0}, {"name": "Brute", "amount": 1}]},
            {"sceneName": "Level"}]})");
        StartEngine(files.path());
    }
    test::TempContent files;
};

TEST_F(QV_WavePreviewTest, TheRosterCountsEachKindOnce) {
    // Walker's two groups add up to 2 + 1 = 3 in the first one's place, Runner with amount 0 is
    // left out, and a count of 1 stays singular.
    EXPECT_EQ(QV_WavePreview::Roster(0), "3 Walkers \u2022 2 Bosses \u2022 1 Brute");
    // Wave 1 has no groups, 2 is just past the two entries and -1 lies before the first.
    for (int wave : {1, 2, -1}) EXPECT_EQ(QV_WavePreview::Roster(wave), "") << "wave " << wave;
}

TEST_F(QV_WavePreviewTest, TheEntranceShowsTheSelectedWave) {
    struct Case {
        int wave;
        const char* roster;
        const char* bonus;
    };
    for (const Case& c : {Case{0, "3 Walkers \u2022 2 Bosses \u2022 1 Brute", "Wave bonus $150"}, Case{1, "", ""},
                          Case{9, "", ""}}) {
        // A preview that read this key instead of the selected one would find no wave 9 and fail
        // the first case.
        PrefStore::Of(*engine).SetInt("NextWaveIndex", 9);
        PrefStore::Of(*engine).SetInt("SelectedWaveIndex", c.wave);
        SceneObject* panel = Create("Entrance");
        auto* preview = panel->AddComponent<QV_WavePreview>();
        preview->roster = Create("Roster", panel)->AddComponent<Text>();
        preview->bonus = Create("Bonus", panel)->AddComponent<Text>();
        preview->bonus->text = "stale";
        Frame();
        EXPECT_EQ(preview->roster->text, c.roster) << "wave " << c.wave;
        EXPECT_EQ(preview->bonus->text, c.bonus) << "wave " << c.wave;
        engine->Destroy(*panel);
        Frame();
    }
}

}  // namespace
}  // namespace cw
