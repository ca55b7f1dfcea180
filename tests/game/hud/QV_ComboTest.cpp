// Kills close together chain a counter, and every chained kill pays its bonus into the run's
// score through ChangeScore (so it shows a popup and is paid at the finish like any score).
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/GameFixture.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_Combo.h"
#include "platform/ui/Text.h"

namespace cw {
namespace {

struct ComboCase {
    const char* name;
    std::vector<float> gaps;  // seconds of game time before each kill after the first
    int chain;                // after the last kill
    int bonus;                // paid in all
};
void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }

class QV_ComboTest : public test::GameTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(QV_ComboTest, ChainsKillsWithinTheWindowAndPaysThroughTheScore) {
    const ComboCase& c = GetParam();
    AddGamePlay();
    SceneObject* combo = Create("Combo");
    auto* label = Create("Label", combo)->AddComponent<Text>();
    auto* q = combo->AddComponent<QV_Combo>();
    q->label = label;
    q->window = 2.5f;
    q->bonusPerStep = 5;
    Frame();
    QV_PlayerManager* car = QV_GamePlayManager::Instance()->playerVehicle.get();
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(label->gameObject().activeSelf());

    QV_WaveManager::OnEnemyKilled.Raise(nullptr);
    for (float gap : c.gaps) {
        RunSeconds(gap);
        QV_WaveManager::OnEnemyKilled.Raise(nullptr);
    }
    EXPECT_EQ(q->chain(), c.chain);
    EXPECT_FLOAT_EQ(car->currentScore, static_cast<float>(c.bonus));
    EXPECT_EQ(label->gameObject().activeSelf(), c.chain >= 2);
    if (c.chain >= 2) {
        EXPECT_EQ(label->text, "x" + std::to_string(c.chain));
    }

    RunSeconds(2.6f);  // the chain runs out
    EXPECT_EQ(q->chain(), 0);
    EXPECT_FALSE(label->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, QV_ComboTest,
                         ::testing::Values(ComboCase{"OneKill", {}, 1, 0},
                                           ComboCase{"TwoClose", {1.0f}, 2, 5},
                                           ComboCase{"FourInARow", {0.5f, 2.0f, 1.0f}, 4, 5 + 10 + 15},
                                           ComboCase{"TooLateStartsAfresh", {1.0f, 3.0f}, 1, 5},
                                           ComboCase{"ChainAgainAfterABreak", {3.0f, 1.0f, 1.0f}, 3, 5 + 10}),
                         [](const auto& info) { return std::string(info.param.name); });

class QV_ComboPauseTest : public test::GameTest {};

TEST_F(QV_ComboPauseTest, AComboWhilePausedWaitsForTheGame) {
    QV_GamePlayManager* gm = AddGamePlay();
    SceneObject* combo = Create("Combo");
    auto* q = combo->AddComponent<QV_Combo>();
    Frame();
    QV_WaveManager::OnEnemyKilled.Raise(nullptr);
    gm->PauseGame(true);
    RunSeconds(5);  // game time stands still: the chain is still open
    gm->PauseGame(false);
    QV_WaveManager::OnEnemyKilled.Raise(nullptr);
    EXPECT_EQ(q->chain(), 2);
}

}  // namespace
}  // namespace cw
