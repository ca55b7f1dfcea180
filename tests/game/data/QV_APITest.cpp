#include <gtest/gtest.h>

#include "game/data/QV_API.h"
#include "game/data/QV_Waves.h"
#include "platform/prefs/Prefs.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// A catalogue of `n` waves, written as content so the asset loads the way the game loads it.
class QV_APITest : public test::EngineTest {
protected:
    void WithWaves(int n) {
        std::string waves;
        for (int i = 0; i < n; ++i) waves += std::string(i ? ", " : "") + R"({"sceneName": "Level"})";
        files.Write("resources/QV_Waves.json", R"({"class": "QV_Waves", "wave": [)" + waves + "]}");
        StartEngine(files.path());
        QV_Waves::instance = nullptr;
    }
    int Next() { return Prefs::GetInt("NextWaveIndex", -99); }
    int Selected() { return Prefs::GetInt("SelectedWaveIndex", -99); }
    test::TempContent files;
};

TEST_F(QV_APITest, FreshStoreReadsAsANewInstall) {
    WithWaves(5);
    EXPECT_EQ(QV_API::GetCurrency(), 0);
    EXPECT_EQ(QV_API::GetNextWave(), 0);
    EXPECT_EQ(QV_API::GetLatestWave(), 0);
}

TEST_F(QV_APITest, CurrencyAddsAndConsumesWithoutALowerBound) {
    WithWaves(1);
    QV_API::AddCurrency(150);
    QV_API::ConsumeCurrency(100);
    EXPECT_EQ(QV_API::GetCurrency(), 50);
    QV_API::ConsumeCurrency(80);
    EXPECT_EQ(QV_API::GetCurrency(), -30);
}

TEST_F(QV_APITest, SetWaveNeverPassesTheHighestUnlockedWave) {
    WithWaves(5);
    Prefs::SetInt("NextWaveIndex", 2);
    QV_API::SetWave(7);
    EXPECT_EQ(Selected(), 2);
    QV_API::SetWave(1);
    EXPECT_EQ(Selected(), 1);
}

// The worked progress over five waves, step by step.
TEST_F(QV_APITest, ProgressTableOverFiveWaves) {
    WithWaves(5);
    struct Step {
        const char* what;
        std::function<void()> act;
        int next, selected, nextWave, latest;
    };
    const Step steps[] = {
        {"clear 0", [] { QV_API::ClearedWave(0); }, 1, 1, 1, 1},
        {"pick 0 again and clear it", [] { QV_API::SetWave(0); QV_API::ClearedWave(0); }, 1, 1, 1, 1},
        {"clear 1 while next is 3", [] { Prefs::SetInt("NextWaveIndex", 3); QV_API::ClearedWave(1); }, 3, 2, 3, 2},
        {"clear the last while it is the highest", [] { Prefs::SetInt("NextWaveIndex", 4); QV_API::SetWave(4); QV_API::ClearedWave(4); }, 5, 4, 4, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Next(), s.next);
        EXPECT_EQ(Selected(), s.selected);
        EXPECT_EQ(QV_API::GetNextWave(), s.nextWave);
        EXPECT_EQ(QV_API::GetLatestWave(), s.latest);
    }
}

TEST_F(QV_APITest, UnlockingEveryWaveInOrderLeavesTheLastSelected) {
    WithWaves(25);
    for (int w = 0; w < 25; ++w) QV_API::ClearedWave(w);
    EXPECT_EQ(Next(), 25);
    EXPECT_EQ(Selected(), 24);
    EXPECT_EQ(QV_API::GetNextWave(), 24);
    EXPECT_EQ(QV_API::GetLatestWave(), 24);
}

TEST_F(QV_APITest, NegativeStoredIndexesPassThroughTheCaps) {
    WithWaves(5);
    Prefs::SetInt("NextWaveIndex", -3);
    Prefs::SetInt("SelectedWaveIndex", 2);
    EXPECT_EQ(QV_API::GetNextWave(), -3);
    EXPECT_EQ(QV_API::GetLatestWave(), -3);
}

TEST_F(QV_APITest, AnEmptyCatalogueCapsAtWaveZeroInsteadOfMinusOne) {
    WithWaves(0);
    Prefs::SetInt("NextWaveIndex", 4);
    EXPECT_EQ(QV_API::GetNextWave(), 0);
}

}  // namespace
}  // namespace cw
