// The slow motion of a multi-kill against the pause and scene changes: whatever happens inside
// it, the game ends up at the settings' time scale (0.8 here, so "back to 1" would show).
#include <gtest/gtest.h>

#include "game/effects/QV_HitStop.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/GameFixture.h"
#include "platform/core/Time.h"

namespace cw {
namespace {

enum class Inside { Nothing, Pause, PauseAndResume, SceneChange, OneKillOnly };

struct HitStopCase {
    const char* name;
    Inside inside;
    float scaleDuring;  // right after the kills and what happens inside
    float scaleAfter;   // a second later
};
void PrintTo(const HitStopCase& c, std::ostream* os) { *os << c.name; }

class QV_HitStopTest : public test::GameTest, public ::testing::WithParamInterface<HitStopCase> {};

TEST_P(QV_HitStopTest, TheTimeScaleEndsWhereThePauseAndTheSettingsSay) {
    const HitStopCase& c = GetParam();
    QV_GamePlayManager* gm = AddGamePlay();
    QV_Settings::Instance()->timeScale = 0.8f;
    engine->timeState().SetTimeScale(0.8f);
    auto* stop = Create("Feedback")->AddComponent<QV_HitStop>();
    stop->inHeadlessRuns = true;  // tests run headless
    Frame();

    QV_WaveManager::OnEnemyKilled.Raise(nullptr);
    Frames(6);  // 0.1 s
    if (c.inside != Inside::OneKillOnly) QV_WaveManager::OnEnemyKilled.Raise(nullptr);
    if (c.inside == Inside::Pause || c.inside == Inside::PauseAndResume) gm->PauseGame(true);
    if (c.inside == Inside::PauseAndResume) {
        RunSeconds(1);  // the pause holds the slow motion, and the slow motion does not end the pause
        EXPECT_EQ(engine->timeState().timeScale, 0);
        gm->PauseGame(false);
    }
    if (c.inside == Inside::SceneChange) {
        ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("Level"));
        EXPECT_EQ(scene().FindFirstObjectOfType<QV_HitStop>(), nullptr);
    }
    EXPECT_FLOAT_EQ(engine->timeState().timeScale, c.scaleDuring);
    Frame();
    EXPECT_FLOAT_EQ(engine->timeState().timeScale, c.scaleDuring);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(engine->timeState().timeScale, c.scaleAfter);
    if (c.inside != Inside::SceneChange && c.scaleAfter != 0) {
        EXPECT_FALSE(stop->active());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QV_HitStopTest,
    ::testing::Values(HitStopCase{"SlowsThenReturnsToTheSettingsScale", Inside::Nothing, 0.8f * 0.3f, 0.8f},
                      HitStopCase{"APauseInsidePauses", Inside::Pause, 0, 0},
                      HitStopCase{"ResumingGivesTheSettingsScaleAndItStays", Inside::PauseAndResume, 0.8f, 0.8f},
                      HitStopCase{"ASceneChangeLeavesTheSettingsScale", Inside::SceneChange, 0.8f, 0.8f},
                      HitStopCase{"OneKillIsNoMultiKill", Inside::OneKillOnly, 0.8f, 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

class QV_HitStopKillsTest : public test::GameTest {};

TEST_F(QV_HitStopKillsTest, KillsFarApartDoNotSlowTheGame) {
    AddGamePlay();
    Create("Feedback")->AddComponent<QV_HitStop>()->inHeadlessRuns = true;
    Frame();
    QV_WaveManager::OnEnemyKilled.Raise(nullptr);
    RunSeconds(1);
    QV_WaveManager::OnEnemyKilled.Raise(nullptr);
    EXPECT_EQ(engine->timeState().timeScale, 1);
}

TEST_F(QV_HitStopKillsTest, AHeadlessRunPlaysTheSameGameWithoutIt) {
    AddGamePlay();
    auto* stop = Create("Feedback")->AddComponent<QV_HitStop>();
    Frame();
    QV_WaveManager::OnEnemyKilled.Raise(nullptr);
    QV_WaveManager::OnEnemyKilled.Raise(nullptr);
    EXPECT_FALSE(stop->active());
    EXPECT_EQ(engine->timeState().timeScale, 1);
}

}  // namespace
}  // namespace cw
