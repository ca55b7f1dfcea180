// The HUD's enemy bars with the real wave spawner and zombies: a type spread over two units of
// the wave, a type with no enemies, and kills lowering the bars before the run finishes.
#include <gtest/gtest.h>

#include <tuple>

#include "game/enemies/QV_Enemy.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/GameFixture.h"
#include "game/hud/QV_UIManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/CachedAssets.h"

namespace cw {
namespace {

// Runs the HUD against content written to a temporary folder: two zombie templates and two waves.
// The wave manager does the spawning and keeps the tally, so the tests only start the game, let
// time pass and damage zombies. The HUD here has bars and a score label but no panels.
class UIManagerWaveTest : public test::EngineTest {
protected:
    void SetUp() override {
        // Data assets are cached across tests. Without this the engine could go on using waves
        // loaded by an earlier test instead of the ones written below.
        test::ForgetCachedDataAssets();
        test::WriteGameContent(files);
        // %N, %E and %P are filled in for each type. A moveSpeed of 0 keeps the zombies from
        // walking up to the car while the test counts them.
        const char* zombie = R"({"name": "%N", "layer": "Enemy", "components": [
            {"type": "Rigidbody", "useGravity": false}, {"type": "CapsuleCollider"},
            {"type": "QV_Enemy", "enemyName": "%E", "moveSpeed": 0, "showHPSlider": false, "points": %P}]})";
        for (auto [name, enemy, points] : {std::tuple{"Zed", "Walker", "10"}, std::tuple{"Fast", "Runner", "15"}}) {
            std::string s = zombie;
            // Each marker is two characters long and must be present: replace throws when find
            // returns npos.
            s.replace(s.find("%N"), 2, name);
            s.replace(s.find("%E"), 2, enemy);
            s.replace(s.find("%P"), 2, points);
            files.Write(std::string("templates/") + name + ".json", s);
        }
        // The first wave has 2 + 1 Walkers in two units and a Runner unit of 0. The second wave
        // has no units; it is there so that finishing the first has a next wave to name.
        files.Write("resources/QV_Waves.json", R"({"class": "QV_Waves", "wave": [
            {"sceneName": "Level", "waveCompletedPoints": 150, "waveUnit": [
                {"enemy": {"template": "Zed"}, "name": "Walker", "amount": 2},
                {"enemy": {"template": "Zed"}, "name": "Walker", "amount": 1},
                {"enemy": {"template": "Fast"}, "name": "Runner", "amount": 0}]},
            {"sceneName": "Level", "waveCompletedPoints": 200}]})");
        // The content must be written before this call, as the engine is started on that folder.
        StartEngine(files.path());

        SceneObject* spawn = Create("SpawnPoint");
        spawn->transform().SetPosition(Vec3(0, 0.5f, -60));
        gm = Create("GamePlay")->AddComponent<QV_GamePlayManager>();
        gm->spawnPoint = &spawn->transform();
        SceneObject* area = Create("Area");
        area->transform().SetPosition(Vec3(0, 1, 40));
        auto* box = area->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3(20, 2, 10);
        waves = Create("Waves")->AddComponent<QV_WaveManager>();
        waves->spawnableAreas = {box};

        SceneObject* canvas = Create("HUD");
        canvas->AddComponent<Canvas>();
        hud = canvas->AddComponent<QV_UIManager>();
        // Three bars for two types: the third shows that a spare bar stays hidden.
        for (int i = 0; i < 3; ++i) {
            SceneObject* bar = Create(("Enemy" + std::to_string(i)).c_str(), canvas);
            bar->SetActive(false);
            hud->enemySliders.push_back(bar->AddComponent<Slider>());
            Create("Label", bar)->AddComponent<Text>();
        }
        hud->currentCoinsTexts = {Create("Score", canvas)->AddComponent<Text>()};
        Frame();
    }
    Slider& Bar(int i) { return *hud->enemySliders[i]; }
    std::string Label(int i) { return Bar(i).gameObject().GetComponentInChildren<Text>(true)->text; }
    // Living zombies among the scene's root objects. Dead ones are skipped by their flag, since a
    // killed zombie may still be in the scene. The result is a separate list, so a loop over it is
    // not disturbed by what a kill does to the scene's roots.
    std::vector<QV_Enemy*> Zombies() {
        std::vector<QV_Enemy*> out;
        for (SceneObject* r : scene().roots())
            if (auto* e = r->GetComponent<QV_Enemy>(); e && !e->died) out.push_back(e);
        return out;
    }
    test::TempContent files;
    QV_GamePlayManager* gm = nullptr;
    QV_WaveManager* waves = nullptr;
    QV_UIManager* hud = nullptr;
};

TEST_F(UIManagerWaveTest, BarsFollowTheTallyFromSpawnToTheLastKill) {
    hud->StartGame();
    // The wave is not there at once after StartGame; 3.1 seconds is long enough for all 2 + 1 + 0
    // zombies to be spawned.
    RunSeconds(3.1f);
    ASSERT_EQ(Zombies().size(), 3u);
    EXPECT_TRUE(Bar(0).gameObject().activeSelf());
    EXPECT_EQ(Label(0), "Walker: 3");  // two units of one name make one bar
    EXPECT_EQ(Bar(0).maxValue(), 3);
    EXPECT_EQ(Bar(0).value(), 3);
    EXPECT_TRUE(Bar(1).gameObject().activeSelf());
    EXPECT_EQ(Label(1), "Runner: 0");  // a unit of none still has its bar
    EXPECT_EQ(Bar(1).maxValue(), 0);
    EXPECT_FALSE(Bar(2).gameObject().activeSelf());

    // 1000 damage kills in one hit. Two Walkers remain, so the run must not have finished yet.
    Zombies().front()->Damage(1000);
    EXPECT_EQ(Label(0), "Walker: 2");
    EXPECT_EQ(Bar(0).value(), 2);
    EXPECT_EQ(Bar(0).maxValue(), 3);
    EXPECT_EQ(hud->currentCoinsTexts[0]->text, "10");
    EXPECT_FALSE(log.Contains("Finished Game With Success"));

    // The last two kills bring the score to 3 x 10 = 30 and empty the tally, which finishes the
    // run and moves the wave index from 0 to 1.
    for (QV_Enemy* e : Zombies()) e->Damage(1000);
    EXPECT_EQ(Label(0), "Walker: 0");
    EXPECT_EQ(Bar(0).value(), 0);
    EXPECT_EQ(hud->currentCoinsTexts[0]->text, "30");
    EXPECT_TRUE(log.Contains("Finished Game With Success"));
    EXPECT_TRUE(log.Contains("Next wave is: 1"));
}

}  // namespace
}  // namespace cw
