// A cleared wave's time is held against the player's best for that wave, which the store keeps.
#include <gtest/gtest.h>

#include <cmath>

#include "game/data/QV_Keys.h"
#include "game/gameplay/GameFixture.h"
#include "game/hud/QV_WaveRecords.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

namespace cw {
namespace {

// Checks the time format by itself, then plays one run per case: a best may be stored first, a
// game is started and finished after a set time, and the labels and the store are compared. The
// entrance label is read before the game starts, so it can show only the earlier best.
TEST(QV_WaveRecordsFormatTest, MinutesAndSeconds) {
    // Fractions are cut, not rounded (59.9 gives 0:59), 92 s is 60 + 32, and minutes run on past
    // 59 without hours. Negative and NaN times read as zero.
    const std::pair<float, const char*> cases[] = {{0, "0:00"},     {59.9f, "0:59"}, {92, "1:32"},
                                                   {3600, "60:00"}, {-5, "0:00"},    {NAN, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(QV_WaveRecords::Format(seconds), text) << seconds;
}

struct RecordCase {
    const char* name;
    float storedBest;  // 0: none
    float run;         // s from the end of the countdown to the finish
    bool success;
    const char* bestText;
    float storedAfter;
    const char* entranceText;  // before the run
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class QV_WaveRecordsTest : public test::GameTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(QV_WaveRecordsTest, AClearFasterThanTheBestIsKeptAsTheNewBest) {
    const RecordCase& c = GetParam();
    PrefStore& prefs = PrefStore::Of(*engine);
    const std::string key = QV_Keys::WaveBestTime(0);
    // Zero leaves the key absent, while the damaged case's -3 is really written.
    if (c.storedBest != 0) prefs.SetFloat(key, c.storedBest);
    QV_GamePlayManager* gm = AddGamePlay();
    SceneObject* o = Create("Records");
    Text* time = Create("Time", o)->AddComponent<Text>();
    Text* best = Create("Best", o)->AddComponent<Text>();
    Text* entrance = Create("EntranceBest", o)->AddComponent<Text>();
    auto* records = o->AddComponent<QV_WaveRecords>();
    records->time = time;
    records->best = best;
    records->entranceBest = entrance;
    Frame();
    EXPECT_EQ(entrance->text, c.entranceText);

    gm->StartGame();
    RunSeconds(3);  // the countdown
    RunSeconds(c.run);
    gm->FinishGame(c.success);
    Frame();
    // The run's time leaves out the three seconds of countdown: 20.5 s shows as 0:20, not 0:23.
    EXPECT_EQ(time->text, QV_WaveRecords::Format(c.run));
    EXPECT_EQ(best->text, c.bestText);
    EXPECT_NEAR(prefs.GetFloat(key, 0), c.storedAfter, 0.05f);
}

// FailedFaster would beat 40 s but isn't a clear, so the best stays and its label is empty. In
// DamagedBest -3 is less than 20.5, yet it counts as no best and is replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, QV_WaveRecordsTest,
    ::testing::Values(RecordCase{"FirstClear", 0, 20.5f, true, "NEW BEST", 20.5f, ""},
                      RecordCase{"Faster", 40, 20.5f, true, "NEW BEST", 20.5f, "Best 0:40"},
                      RecordCase{"Slower", 15, 20.5f, true, "best 0:15", 15, "Best 0:15"},
                      RecordCase{"FailedFaster", 40, 20.5f, false, "", 40, "Best 0:40"},
                      RecordCase{"DamagedBest", -3, 20.5f, true, "NEW BEST", 20.5f, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
