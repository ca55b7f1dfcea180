/*
 * Pins the rules of the player's saved money and wave progress. The static calls of QV_API work on
 * the preference store, under Currency, NextWaveIndex and SelectedWaveIndex, and the number of
 * waves in the catalogue bounds the progress. Tests put numbers straight into the store to set up
 * a state, then compare the stored values with what the getters make of them. The two can differ:
 * after the last wave the stored next index is one past the end, while the getter stays on the
 * last wave. WithWaves has to come first, because it starts the engine that owns the store.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game/data/QV_API.h"
#include "game/data/QV_Waves.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// A catalogue of `n` waves, written as content so the asset loads the way the game loads it.
class QV_APITest : public test::EngineTest {
protected:
    // With n = 2 the loop gives two entries joined by one comma; with n = 0 the array stays empty.
    void WithWaves(int n) {
        std::string waves;
        for (int i = 0; i < n; ++i) waves += std::string(i ? ", " : "") + R"({"sceneName": "Level"})";
        files.Write("resources/QV_Waves.json", R"({"class": "QV_Waves", "wave": [)" + waves + "]}");
        StartEngine(files.path());
        // The cached catalogue is static and may be left from a test with another wave count;
        // emptying it makes the next lookup load the file just written.
        QV_Waves::instance = nullptr;
    }
    // No test stores -99, so a missing key cannot pass for a real index.
    int Next() { return PrefStore::Of(*engine).GetInt("NextWaveIndex", -99); }
    int Selected() { return PrefStore::Of(*engine).GetInt("SelectedWaveIndex", -99); }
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
    PrefStore::Of(*engine).SetInt("NextWaveIndex", 2);
    // Five waves exist, so it is the stored next index of 2, not the catalogue's size, that cuts 7
    // down to 2.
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
        // The first two are the raw stored indexes, the last two what the getters return.
        int next, selected, nextWave, latest;
    };
    // The steps share one store, so each starts from what the step before it left; their order
    // matters.
    const Step steps[] = {
        {"clear 0", [] { QV_API::ClearedWave(0); }, 1, 1, 1, 1},
        {"pick 0 again and clear it",
         [] {
             // Clearing wave 0 a second time moves the selection on to 1 again, but next is
             // already 1 and does not rise.
             QV_API::SetWave(0);
             QV_API::ClearedWave(0);
         },
         1, 1, 1, 1},
        {"clear 1 while next is 3",
         [this] {
             // Clearing an older wave must not pull next back from 3 to 2; the selection alone
             // moves, to 2.
             PrefStore::Of(*engine).SetInt("NextWaveIndex", 3);
             QV_API::ClearedWave(1);
         },
         3, 2, 3, 2},
        {"clear the last while it is the highest",
         [this] {
             // Next is stored as 5, one past the last index, while the selection and both getters
             // stop at 4.
             PrefStore::Of(*engine).SetInt("NextWaveIndex", 4);
             QV_API::SetWave(4);
             QV_API::ClearedWave(4);
         },
         5, 4, 4, 4},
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

// A damaged save must not lock the player out: wave 0 stays playable and is what gets stored.
TEST_F(QV_APITest, NegativeStoredIndexesReadAsWaveZero) {
    WithWaves(5);
    PrefStore::Of(*engine).SetInt("NextWaveIndex", -3);
    PrefStore::Of(*engine).SetInt("SelectedWaveIndex", 2);
    EXPECT_EQ(QV_API::GetNextWave(), 0);
    EXPECT_EQ(QV_API::GetLatestWave(), 0);
    QV_API::SetWave(-5);
    EXPECT_EQ(Selected(), 0);
    PrefStore::Of(*engine).SetInt("NextWaveIndex", 3);
    PrefStore::Of(*engine).SetInt("SelectedWaveIndex", -5);
    EXPECT_EQ(QV_API::GetLatestWave(), 0);
    // The stored selection of -5 reads as wave 0, so this clears wave 0: the selection becomes 1
    // and next keeps its 3.
    QV_API::ClearedWave(QV_API::GetLatestWave());
    EXPECT_EQ(Next(), 3);
    EXPECT_EQ(Selected(), 1);
}

TEST_F(QV_APITest, TheBalanceSaturatesInsteadOfWrapping) {
    WithWaves(1);
    QV_API::AddCurrency(INT_MAX - 5);
    QV_API::AddCurrency(100);
    EXPECT_EQ(QV_API::GetCurrency(), INT_MAX);
    // From INT_MAX the first call gives 0 and the second -INT_MAX, which is one above INT_MIN, so
    // the third is the one that has to stop at the limit.
    QV_API::ConsumeCurrency(INT_MAX);
    QV_API::ConsumeCurrency(INT_MAX);
    QV_API::ConsumeCurrency(INT_MAX);
    EXPECT_EQ(QV_API::GetCurrency(), INT_MIN);
    // Converting NaN or a double outside int's range straight to int is undefined in C++, so
    // ToCoins has to settle those cases itself. Fractions are cut toward zero: -12.9 gives -12,
    // not -13.
    struct Case {
        double amount;
        int coins;
    } cases[] = {{12.9, 12}, {-12.9, -12}, {1e30, INT_MAX}, {-1e30, INT_MIN}, {NAN, 0}, {INFINITY, INT_MAX}};
    for (const Case& c : cases) EXPECT_EQ(QV_API::ToCoins(c.amount), c.coins) << c.amount;
}

// A balance typed in by hand as a float is kept, not read as 0 and overwritten.
TEST_F(QV_APITest, AFloatTypedBalanceReadsAsItsNumberAndIsLogged) {
    WithWaves(1);
    PrefStore::Of(*engine).SetFloat("Currency", 5000.75f);
    Log::Capture cap;
    EXPECT_EQ(QV_API::GetCurrency(), 5000);
    QV_API::AddCurrency(10);
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("Currency", -1), 5010);
    // One line covers both calls above: the add does not log the wrong type again.
    ASSERT_EQ(cap.errorLines().size(), 1u);
    EXPECT_NE(cap.errorLines()[0].find("\"Currency\""), std::string::npos) << cap.errorLines()[0];
}

TEST_F(QV_APITest, AnEmptyCatalogueCapsAtWaveZeroInsteadOfMinusOne) {
    WithWaves(0);
    PrefStore::Of(*engine).SetInt("NextWaveIndex", 4);
    // The last index is the wave count minus one, which would be -1 here; the stored 4 must come
    // back as 0.
    EXPECT_EQ(QV_API::GetNextWave(), 0);
}

}  // namespace
}  // namespace cw
