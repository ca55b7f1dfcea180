/*
 * Checks a run from spawning the car through countdown, pause and finish to loading the next
 * scene, along with the coins and wave progress it leaves in the preference store. Tests put
 * stored values in place, add a controller, let one frame spawn the car, then call its public
 * methods. Results are read in three places: the recorded events, the controller's log lines and
 * the store. Wave indices count from zero, and NextWaveIndex is the highest unlocked wave while
 * SelectedWaveIndex is the current one. An unlocked index of 5 means that the whole catalogue has
 * been cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/data/QV_API.h"
#include "game/gameplay/GameFixture.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"

namespace cw {
namespace {

// Adds an event recorder and a filter over the debug log to the small level. The recorder is a
// member, so it is listening before SetUp starts the engine.
class GamePlayManagerTest : public test::GameTest {
protected:
    // The controller's own progress lines, in order.
    std::vector<std::string> FlowLines() const {
        // Lines with a changing tail, such as the wave number, are listed by their fixed
        // beginning.
        static const std::vector<std::string> prefixes = {
            "Spawned Player",  "Started Count Down", "Started Game", "Finished Game With ", "Next wave is: ",
            "Restarting Game", "Loading Next Game",  "Paused Game ", "Quitting Game"};
        std::vector<std::string> out;
        // Calling rfind with position 0 can match only at the start of the line, so it tests for a
        // prefix. Other systems' debug lines are dropped and the order is kept.
        for (const std::string& l : log.debugLines())
            for (const std::string& p : prefixes)
                if (l.rfind(p, 0) == 0) {
                    out.push_back(l);
                    break;
                }
        return out;
    }
    test::FlowRecorder events;
};

TEST_F(GamePlayManagerTest, SpawnsTheStoredCarInertAtTheSpawnPointBeforeTheFirstFrame) {
    PrefStore::Of(*engine).SetInt("SelectedPlayerVehicleIndex", 1);  // not owned: the level spawns it anyway
    QV_GamePlayManager* gm = AddGamePlay(Vec3(3, 0.5f, -60));
    // Set before the frame that spawns the car, whose low beams are checked below.
    gm->isNight = true;
    EXPECT_FALSE(gm->playerVehicle);
    Frame();
    ASSERT_TRUE(gm->playerVehicle);
    SceneObject& car = gm->playerVehicle->gameObject();
    // Compares the beginning only, so a suffix on the spawned copy's name does no harm.
    EXPECT_EQ(car.name.rfind("CarB", 0), 0u) << car.name;
    EXPECT_NEAR(glm::distance(car.transform().position(), Vec3(3, 0.5f, -60)), 0.0f, 0.05f);
    auto* vc = car.GetComponent<VehicleController>();
    ASSERT_NE(vc, nullptr);
    // Until the countdown ends the car stands with its engine off, takes no input and is not
    // registered as the player's vehicle.
    EXPECT_FALSE(vc->canControl);
    EXPECT_FALSE(vc->engineRunning);
    EXPECT_TRUE(vc->lowBeamHeadLightsOn);
    EXPECT_EQ(RegisteredPlayerVehicle(*engine), nullptr);
    EXPECT_EQ(gm->playerVehicle->hp, 150);  // the template's value stands until the first change
    EXPECT_EQ(events.events, std::vector<std::string>{"Spawned(car)"});
    EXPECT_EQ(FlowLines(), std::vector<std::string>{"Spawned Player"});
}

// The two steps bracket the three seconds: nothing at 2.9, started by 3.1. The countdown event
// itself is raised inside StartGame, before another frame runs.
TEST_F(GamePlayManagerTest, CountdownHandsTheCarToTheDriverAfterThreeSecondsOfGameTime) {
    QV_GamePlayManager* gm = AddGamePlay();
    Frame();
    gm->StartGame();
    EXPECT_EQ(events.events, (std::vector<std::string>{"Spawned(car)", "CountDown()"}));
    RunSeconds(2.9f);
    EXPECT_EQ(events.events.back(), "CountDown()");
    RunSeconds(0.2f);
    EXPECT_EQ(events.events.back(), "Started()");
    auto* vc = gm->playerVehicle->GetComponent<VehicleController>();
    EXPECT_TRUE(vc->canControl);
    EXPECT_TRUE(vc->engineRunning);
    EXPECT_EQ(RegisteredPlayerVehicle(*engine), vc);
    EXPECT_EQ(FlowLines(), (std::vector<std::string>{"Spawned Player", "Started Count Down", "Started Game"}));
}

TEST_F(GamePlayManagerTest, PauseDuringTheCountdownHoldsItUntilResumed) {
    QV_GamePlayManager* gm = AddGamePlay();
    Frame();
    gm->StartGame();
    RunSeconds(1);
    // PauseGame switches the current state. Its argument shows up only in the log, so this call
    // logs "Paused Game False" while the event reports true, the new state.
    gm->PauseGame(false);  // the argument does not choose: the running game pauses
    EXPECT_EQ(engine->timeState().timeScale, 0);
    EXPECT_TRUE(AudioSystem::Of(*engine).paused());
    RunSeconds(10);
    EXPECT_EQ(std::count(events.events.begin(), events.events.end(), "Started()"), 0);
    gm->PauseGame(true);  // and the paused one resumes
    EXPECT_EQ(engine->timeState().timeScale, 1);
    EXPECT_FALSE(AudioSystem::Of(*engine).paused());
    // The ten paused seconds do not count: 1 + 1.9 = 2.9 is still short of three, and the next 0.2
    // passes it.
    RunSeconds(1.9f);
    EXPECT_EQ(std::count(events.events.begin(), events.events.end(), "Started()"), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(events.events,
              (std::vector<std::string>{"Spawned(car)", "CountDown()", "Paused(true)", "Paused(false)", "Started()"}));
    EXPECT_EQ(FlowLines(), (std::vector<std::string>{"Spawned Player", "Started Count Down", "Paused Game False",
                                                     "Paused Game True", "Started Game"}));
}

// No frame is run after the controller is added, so the reset has to happen on creation. A level
// loaded from a paused game therefore begins unpaused.
TEST_F(GamePlayManagerTest, CreationResetsTheTimeScaleAndUnpausesAudio) {
    engine->timeState().SetTimeScale(0);
    AudioSystem::Of(*engine).SetPaused(true);
    AddGamePlay();
    EXPECT_EQ(engine->timeState().timeScale, 1);
    EXPECT_FALSE(AudioSystem::Of(*engine).paused());
}

// The score is cut, not rounded: 37.9 pays 37, and 5 + 37 = 42 coins. A failure earns no wave
// bonus, leaves both wave indices alone and still takes the car from the driver.
TEST_F(GamePlayManagerTest, FailurePaysTheTruncatedScoreAndKeepsTheProgress) {
    QV_GamePlayManager* gm = AddGamePlay();
    Frame();
    gm->StartGame();
    RunSeconds(3.1f);
    PrefStore::Of(*engine).SetInt("Currency", 5);
    gm->playerVehicle->currentScore = 37.9f;
    gm->FinishGame(false);
    EXPECT_EQ(QV_API::GetCurrency(), 42);
    EXPECT_EQ(events.events.back(), "Finished(false, 37, 0)");
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("NextWaveIndex", 0), 0);
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("SelectedWaveIndex", 0), 0);
    EXPECT_EQ(RegisteredPlayerVehicle(*engine), nullptr);
    EXPECT_FALSE(gm->playerVehicle->carController->canControl);
    const auto lines = FlowLines();
    // Looks at the last two lines, as spawn and countdown lines come before them.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"Finished Game With Fail", "Next wave is: 0"}));
}

// Five waves whose bonuses are 100, 500, 300, 400, 500.
struct SuccessCase {
    const char* what;
    // Stored indices before the finish. The bonus belongs to the selected wave, not to the highest
    // unlocked one.
    int nextBefore, selectedBefore;
    float score;
    int coins, waveScore, nextAfter, selectedAfter;
};

// Coins are the truncated score plus the bonus: 12.5 on wave 3 pays 12 + 400 = 412. The unlocked
// index rises only when the highest unlocked wave is won, so replaying wave 1 with 3 unlocked
// leaves it at 3. The selected index moves on by one but stops at 4, the last wave.
TEST_F(GamePlayManagerTest, SuccessPaysScoreAndBonusAndAdvancesTheProgress) {
    const SuccessCase cases[] = {
        {"first wave, fresh store", 0, 0, 5, 105, 100, 1, 1},
        {"wave 2 as the highest unlocked", 1, 1, 120, 620, 500, 2, 2},
        {"replaying an earlier wave", 3, 1, 0, 500, 500, 3, 2},
        {"second to last", 3, 3, 12.5f, 412, 400, 4, 4},
        {"the last wave", 4, 4, 10, 510, 500, 5, 4},
    };
    for (const SuccessCase& c : cases) {
        SCOPED_TRACE(c.what);
        SceneManager::Of(*engine).LoadSceneNow("Level");  // a run finishes once: a fresh level per case
        QV_GamePlayManager* gm = AddGamePlay();
        Frame();
        // Written again for each case, since the finish before it changed all three values.
        PrefStore::Of(*engine).SetInt("Currency", 0);
        PrefStore::Of(*engine).SetInt("NextWaveIndex", c.nextBefore);
        PrefStore::Of(*engine).SetInt("SelectedWaveIndex", c.selectedBefore);
        gm->playerVehicle->currentScore = c.score;
        // Drops the spawn line, leaving just what this finish logs. The event list is not cleared,
        // so the check below reads its last entry.
        log.Clear();
        gm->FinishGame(true);
        EXPECT_EQ(QV_API::GetCurrency(), c.coins);
        EXPECT_EQ(events.events.back(), "Finished(true, " + std::to_string(static_cast<int>(c.score)) + ", " +
                                            std::to_string(c.waveScore) + ")");
        EXPECT_EQ(PrefStore::Of(*engine).GetInt("NextWaveIndex", 0), c.nextAfter);
        EXPECT_EQ(PrefStore::Of(*engine).GetInt("SelectedWaveIndex", 0), c.selectedAfter);
        EXPECT_EQ(FlowLines(), (std::vector<std::string>{"Finished Game With Success",
                                                         "Next wave is: " + std::to_string(c.selectedAfter)}));
    }
}

TEST_F(GamePlayManagerTest, ARunFinishesOnceEvenWhenTheCarDiesAfterTheWin) {
    QV_GamePlayManager* gm = AddGamePlay();
    Frame();
    gm->playerVehicle->currentScore = 20;
    gm->FinishGame(true);                // wave 1: 20 + 100, wave 2 becomes current
    // Losing all health asks for a failed finish by itself, so with the direct call below the
    // guard is tried twice. Paying again would add another 20 to the 120.
    gm->playerVehicle->ChangeHP(-1000);  // a rock still in flight hits the released car
    gm->FinishGame(false);
    EXPECT_EQ(QV_API::GetCurrency(), 120);
    EXPECT_EQ(std::count_if(events.events.begin(), events.events.end(),
                            [](const std::string& e) { return e.rfind("Finished(", 0) == 0; }),
              1);
    EXPECT_EQ(events.events.back(), "Finished(true, 20, 100)");
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("NextWaveIndex", 0), 1);
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("SelectedWaveIndex", 0), 1);
}

// A second countdown would show up as another "CountDown()" or "Started()". The last wait of four
// seconds is long enough for one to run out.
TEST_F(GamePlayManagerTest, ARunStartsOnce) {
    QV_GamePlayManager* gm = AddGamePlay();
    Frame();
    gm->StartGame();
    RunSeconds(1);
    gm->StartGame();  // a second tap on start, during the countdown
    RunSeconds(3);
    gm->StartGame();  // and one while driving
    RunSeconds(4);
    EXPECT_EQ(events.events, (std::vector<std::string>{"Spawned(car)", "CountDown()", "Started()"}));
    EXPECT_EQ(FlowLines(), (std::vector<std::string>{"Spawned Player", "Started Count Down", "Started Game"}));
}

// What a subscriber of OnGameFinished finds in the store and the vehicle package while it runs.
struct FinishProbe {
    std::string seen;
    // Has to be set before the event is raised, because the handler reads the engine through it.
    QV_GamePlayManager* gm = nullptr;
    FinishProbe() { QV_GamePlayManager::OnGameFinished.Add(this, &FinishProbe::Finished); }
    ~FinishProbe() { QV_GamePlayManager::OnGameFinished.Remove(this, &FinishProbe::Finished); }
    // Takes a snapshot in the middle of the finish. The arguments are ignored, as the state around
    // the event is what matters.
    void Finished(bool, int, int) {
        seen = "coins " + std::to_string(QV_API::GetCurrency()) + ", car " +
               (RegisteredPlayerVehicle(gm->engine()) ? "registered" : "released") + ", next " +
               std::to_string(PrefStore::Of(gm->engine()).GetInt("NextWaveIndex", 0)) + ", current " +
               std::to_string(QV_API::GetLatestWave()) + ", has next " + (gm->HasNextWave() ? "yes" : "no");
    }
};

// At the event the coins are already in, 7 + 30 + 100 = 137, while the car is still registered and
// the indices still name the finished wave. Subscribers such as a results screen may read them as
// they were during the run. Release and progress follow before FinishGame returns.
TEST_F(GamePlayManagerTest, FinishCreditsTheCoinsThenRaisesThenReleasesTheCarThenClearsTheWave) {
    QV_GamePlayManager* gm = AddGamePlay();
    FinishProbe probe;
    probe.gm = gm;
    Frame();
    gm->StartGame();
    RunSeconds(3.1f);
    PrefStore::Of(*engine).SetInt("Currency", 7);
    gm->playerVehicle->currentScore = 30;
    gm->FinishGame(true);
    EXPECT_EQ(probe.seen, "coins 137, car registered, next 0, current 0, has next yes");
    EXPECT_EQ(RegisteredPlayerVehicle(*engine), nullptr);
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("NextWaveIndex", 0), 1);
    EXPECT_EQ(QV_API::GetLatestWave(), 1);
}

TEST_F(GamePlayManagerTest, ResumingRestoresTheSettingsTimeScale) {
    // Changed before the controller is created, which applies it at once. A value other than 1
    // shows that resuming goes back to the setting and not to a fixed speed.
    QV_Settings::Instance()->timeScale = 0.75f;
    QV_GamePlayManager* gm = AddGamePlay();
    EXPECT_EQ(engine->timeState().timeScale, 0.75f);
    Frame();
    gm->PauseGame(true);
    EXPECT_EQ(engine->timeState().timeScale, 0);
    gm->PauseGame(false);
    EXPECT_EQ(engine->timeState().timeScale, 0.75f);
    EXPECT_FALSE(AudioSystem::Of(*engine).paused());
}

// No run is finished here, so the selected wave itself is the one to load. With everything cleared
// (5) the last wave can still be replayed: it is in the catalogue, and this controller has not
// just won it.
TEST_F(GamePlayManagerTest, NextGameLoadsTheCurrentWavesSceneWheneverItIsInTheCatalogue) {
    struct Case {
        int selected;
        const char* scene;
    };
    for (const Case c : {Case{1, "Level"}, Case{3, "Level2"}, Case{4, "Level2"}}) {
        SCOPED_TRACE(c.selected);
        // Starts from the menu, so the scene name changes in every case.
        SceneManager::Of(*engine).LoadSceneNow("Menu");
        PrefStore::Of(*engine).SetInt("NextWaveIndex", 5);
        PrefStore::Of(*engine).SetInt("SelectedWaveIndex", c.selected);
        QV_GamePlayManager* gm = AddGamePlay();
        Frame();
        log.Clear();
        EXPECT_TRUE(gm->HasNextWave());
        gm->NextGame();
        Frame();
        EXPECT_EQ(SceneManager::Of(*engine).ActiveSceneName(), c.scene);
        EXPECT_EQ(FlowLines(), std::vector<std::string>{"Loading Next Game"});
    }
}

// Winning wave 3 selects wave 4, which plays in Level2. Winning wave 4 leaves the index at 4, a
// valid wave, yet there is no next one: NextGame then loads nothing and logs nothing. The stored
// index alone cannot tell this from the replay case above.
TEST_F(GamePlayManagerTest, AfterASuccessNextLoadsTheFollowingWaveUnlessTheLastWasCleared) {
    struct Case {
        int wave;
        const char* level;
        const char* next;  // null: there is no next and the level stays
    };
    for (const Case c : {Case{3, "Level", "Level2"}, Case{4, "Level2", nullptr}}) {  // second to last, last
        SCOPED_TRACE(c.wave);
        SceneManager::Of(*engine).LoadSceneNow(c.level);
        PrefStore::Of(*engine).SetInt("NextWaveIndex", c.wave);
        PrefStore::Of(*engine).SetInt("SelectedWaveIndex", c.wave);
        QV_GamePlayManager* gm = AddGamePlay();
        Frame();
        gm->FinishGame(true);
        log.Clear();
        EXPECT_EQ(gm->HasNextWave(), c.next != nullptr);
        gm->NextGame();
        Frame();
        EXPECT_EQ(SceneManager::Of(*engine).ActiveSceneName(), c.next ? c.next : c.level);
        // The controller was added by the test and is not in the scene file, so it survives only
        // if no load took place. The scene name alone would not show a reload of the same level.
        EXPECT_EQ(scene().Find("GamePlay") != nullptr, c.next == nullptr) << "the level was not reloaded";
        EXPECT_EQ(QV_API::GetLatestWave(), 4);
        EXPECT_EQ(FlowLines().size(), c.next ? 1u : 0u);
    }
}

TEST_F(GamePlayManagerTest, RestartReloadsTheLevelAndQuitLoadsTheMenu) {
    SceneManager::Of(*engine).LoadSceneNow("Level");
    QV_GamePlayManager* gm = AddGamePlay();
    Frame();
    // The load is done by the end of the next frame and destroys this controller, so a new one is
    // added before quitting.
    gm->RestartGame();
    Frame();
    EXPECT_EQ(SceneManager::Of(*engine).ActiveSceneName(), "Level");
    EXPECT_EQ(scene().Find("GamePlay"), nullptr);  // a fresh copy of the scene file
    EXPECT_NE(scene().Find("LevelMarker"), nullptr);
    gm = AddGamePlay();
    Frame();
    gm->QuitGame();
    Frame();
    EXPECT_EQ(SceneManager::Of(*engine).ActiveSceneBuildIndex(), 0);
    const auto lines = FlowLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Restarting Game"), 1);
    EXPECT_EQ(lines.back(), "Quitting Game");
}

TEST_F(GamePlayManagerTest, InstanceFindsTheFirstActiveControllerAndForgetsADestroyedOne) {
    // Emptied by hand so that the lookup has to search the scene, which holds no controller yet.
    QV_GamePlayManager::instance = nullptr;
    EXPECT_EQ(QV_GamePlayManager::Instance(), nullptr);
    QV_GamePlayManager* a = AddGamePlay();
    EXPECT_EQ(QV_GamePlayManager::Instance(), a);
    SceneObject* other = Create("Other");
    auto* b = other->AddComponent<QV_GamePlayManager>();
    Frame();
    Destroy(&a->gameObject());
    // The destruction takes effect in this frame. The lookup must then move on to the second
    // controller and not return the destroyed one.
    Frame();
    EXPECT_EQ(QV_GamePlayManager::Instance(), b);
}

// The catalogue holds two cars, so index 7 is out of range. The level stays playable with car 0,
// and one error line reports the fallback.
TEST_F(GamePlayManagerTest, AStaleCarIndexSpawnsTheFirstCarAndSaysSo) {
    PrefStore::Of(*engine).SetInt("SelectedPlayerVehicleIndex", 7);
    QV_GamePlayManager* gm = AddGamePlay();
    Frame();
    ASSERT_TRUE(gm->playerVehicle);
    EXPECT_EQ(gm->playerVehicle->gameObject().name.rfind("CarA", 0), 0u);
    EXPECT_EQ(log.errorLines().size(), 1u);
}

}  // namespace
}  // namespace cw
