// The HUD, popup and health-bar templates and the level scenes as shipped: wired the way the
// game code expects them.
#include <gtest/gtest.h>

#include <set>

#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/QV_Camera.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_CampaignEnd.h"
#include "game/hud/QV_UIManager.h"
#include "game/hud/QV_UIPoints.h"
#include "game/hud/QV_WavePreview.h"
#include "platform/anim/Animator.h"
#include "platform/content/Messages.h"
#include "platform/content/TypeRegistry.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Runs the game's code on the shipped content, so a broken reference, name or scene shows up here.
// Most tests put the HUD template into an empty engine and look at its wiring or work its menu;
// the last two load level scenes and look at the objects found there. What they expect of bars and
// levels is mostly worked out from the wave catalogue, so changing the waves can call for changes
// to the HUD too.
class ShippedHUDTest : public test::EngineTest {
protected:
    void SetUp() override {
        // These pointers are static and outlive a test's engine, so they are cleared before the
        // next one starts.
        QV_Settings::instance = nullptr;
        QV_Waves::instance = nullptr;
        StartEngine(CRASHWAVE_CONTENT_DIR);
    }
};

TEST_F(ShippedHUDTest, EveryReferenceIsSetAndThereAreBarsForTheMostVariedWave) {
    SceneObject* templ = Content::Of(*engine).Template("HUD");
    ASSERT_NE(templ, nullptr);
    SceneObject* hud = Instantiate(*templ);
    auto* ui = hud->GetComponent<QV_UIManager>();
    ASSERT_NE(ui, nullptr);
    // Later checks go through the entrance and the wave-over panel, so a missing panel ends the
    // test here.
    for (const Ref<SceneObject>* panel : {&ui->entrance, &ui->gamePlay, &ui->gameOver, &ui->waveOver, &ui->options})
        ASSERT_TRUE(*panel);
    EXPECT_TRUE(ui->countDown);
    EXPECT_TRUE(ui->nextWaveButton);
    EXPECT_TRUE(ui->hpSlider);
    EXPECT_TRUE(ui->armorSlider);
    for (const auto* labels : {&ui->waveTexts, &ui->killedZombiesTexts, &ui->earnedWaveCoinsTexts,
                               &ui->earnedCoinsTexts, &ui->currentCoinsTexts}) {
        // The loop below would pass on an empty list without checking a thing.
        EXPECT_FALSE(labels->empty());
        for (const Ref<Text>& t : *labels) EXPECT_TRUE(t);
    }
    // A wave needs one bar per kind, not per group: groups of Walker, Boss and Walker make two
    // names. The wave with the most names sets how many bars the HUD must have.
    size_t mostTypes = 0;
    for (const QV_Waves::Wave& w : QV_Waves::Instance()->wave) {
        std::set<std::string> names;
        for (const QV_WaveUnit& u : w.waveUnit) names.insert(u.name);
        mostTypes = std::max(mostTypes, names.size());
    }
    EXPECT_GE(ui->enemySliders.size(), mostTypes);
    for (const Ref<Slider>& s : ui->enemySliders) {
        ASSERT_TRUE(s);
        EXPECT_NE(s->gameObject().GetComponentInChildren<Text>(true), nullptr) << "bar without a label";
    }
    // The entrance previews the wave on texts of its own.
    const auto* preview = ui->entrance->GetComponent<QV_WavePreview>();
    ASSERT_NE(preview, nullptr);
    // Roster and bonus must be two different texts, or the one written last would replace the
    // other.
    EXPECT_TRUE(preview->roster && preview->bonus && preview->roster.get() != preview->bonus.get());
    // The campaign's end is said on the result panel, hidden until then.
    const auto* end = hud->GetComponentInChildren<QV_CampaignEnd>(true);
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->message && end->label);
    EXPECT_TRUE(end->message->transform().IsChildOf(ui->waveOver->transform()));
}

TEST_F(ShippedHUDTest, ButtonsCallOperationsTheHUDOffers) {
    SceneObject* hud = Instantiate(*Content::Of(*engine).Template("HUD"));
    std::set<std::string> used;  // the HUD controller's
    for (Button* b : hud->GetComponentsInChildren<Button>(true))
        for (const PersistentCall& call : b->onClick.persistent().calls) {
            SCOPED_TRACE(b->gameObject().Path());
            // A button names its component and operation as strings, so renaming either in code
            // still compiles and breaks the button; looking both up in the type registry catches
            // that.
            const TypeInfo* type = host->types().Find(call.component);
            ASSERT_NE(type, nullptr) << call.component;
            EXPECT_NE(type->FindOp(call.operation), nullptr) << call.operation;
            EXPECT_TRUE(call.target);
            // Calls to other components are checked above as well, but only the HUD controller's
            // count toward the list of operations below.
            if (call.component == "QV_UIManager") used.insert(call.operation);
        }
    // The set holds each operation once, so several buttons may share one; the count of 1 means at
    // least one button calls it.
    for (const char* op : {"StartGame", "PauseGame", "RestartGame", "NextGame", "QuitGame"})
        EXPECT_EQ(used.count(op), 1u) << op << " has no button";
}

TEST_F(ShippedHUDTest, ThePauseMenuSetsTheVolumesAndTheShake) {
    PrefStore& prefs = PrefStore::Of(*engine);
    // Stored before the HUD exists and different from the fallback of 1, so the music slider has
    // to read the store to show it.
    prefs.SetFloat("MusicVolume", 0.4f);
    SceneObject* hud = Instantiate(*Content::Of(*engine).Template("HUD"));
    auto* ui = hud->GetComponent<QV_UIManager>();
    Frame();
    ui->PauseGame();
    ASSERT_TRUE(ui->options->activeInHierarchy());
    Frame();
    const std::pair<const char*, const char*> sliders[] = {{"Master", "MasterVolume"},
                                                           {"Music", "MusicVolume"},
                                                           {"Effects", "EffectsVolume"},
                                                           {"Shake", "CameraShake"}};
    for (const auto& [name, key] : sliders) {
        // The sliders are found by their path under the options panel, so renaming or moving one
        // in the template fails here.
        Transform* t = ui->options->transform().Find(std::string("Settings/") + name);
        ASSERT_NE(t, nullptr) << name;
        auto* slider = t->gameObject().GetComponent<Slider>();
        EXPECT_FLOAT_EQ(slider->value(), prefs.GetFloat(key, 1)) << name << " shows what is stored";
        slider->SetValue(0.25f);
        // No frame runs after the slider is set, so the value has to be stored at once. The
        // fallback of -1 can't be mistaken for a stored 0.25.
        EXPECT_FLOAT_EQ(prefs.GetFloat(key, -1), 0.25f) << name;
    }
}

TEST_F(ShippedHUDTest, PopupAndHealthBarTemplates) {
    QV_Settings* settings = QV_Settings::Instance();
    ASSERT_NE(settings, nullptr);
    SceneObject* popup = Instantiate(*settings->pointsCanvas, Vec3(0), math::Identity());
    // The popup is reached by message name, and the result of 1 requires exactly one receiver for
    // it.
    EXPECT_EQ(SendMessage(*popup, "Display", Arg(-5), Receiver::Required), 1);
    EXPECT_EQ(popup->GetComponentInChildren<Text>()->text, "-5");
    SceneObject* bar = Instantiate(*settings->hpCanvas, Vec3(0), math::Identity());
    EXPECT_NE(bar->GetComponentInChildren<Slider>(), nullptr);
}

TEST_F(ShippedHUDTest, EveryLevelHoldsOneOfEachControllerWired) {
    std::set<std::string> levels;
    // Waves share levels, and the set makes each scene load once.
    for (const QV_Waves::Wave& w : QV_Waves::Instance()->wave) levels.insert(w.sceneName);
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow(level)) << SceneManager::Of(*engine).lastError();
        auto* gm = scene().FindFirstObjectOfType<QV_GamePlayManager>();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->spawnPoint);
        EXPECT_EQ(gm->spawnPoint->gameObject().name, "SpawnPoint");
        // GhostTown is the one level expected to be set at night; another night level needs this
        // line changed.
        EXPECT_EQ(gm->isNight, level == "GhostTown");
        EXPECT_NE(scene().FindFirstObjectOfType<QV_UIManager>(), nullptr);
        auto* rig = scene().FindFirstObjectOfType<QV_Camera>();
        ASSERT_NE(rig, nullptr);
        ASSERT_TRUE(rig->cam);
        EXPECT_EQ(rig->cam->gameObject().tag, "MainCamera");
        ASSERT_TRUE(rig->animator);
        // The rig names its animation states itself, and its animator must have states to match.
        EXPECT_TRUE(rig->animator->HasState(rig->animationIntro));
        EXPECT_TRUE(rig->animator->HasState(rig->animationCountDown));
        EXPECT_FALSE(rig->canTrack) << "the intro plays until the game starts";
        Frame();  // the car spawns before the first frame
        EXPECT_TRUE(gm->playerVehicle);
    }
}

TEST_F(ShippedHUDTest, NextAfterTheLastWaveOfALevelLoadsTheFollowingLevelWithItsWaveNamed) {
    const std::vector<QV_Waves::Wave>& waves = QV_Waves::Instance()->wave;
    // Both waves[7] and waves[8] are read below, so there must be at least nine.
    ASSERT_GT(waves.size(), 8u);
    ASSERT_NE(waves[7].sceneName, waves[8].sceneName) << "wave 8 is the first level's last";
    // Indices count from 0, so 7 is wave 8. The level loaded below is that wave's own, and the
    // wave manager must then report the same index.
    PrefStore::Of(*engine).SetInt("NextWaveIndex", 7);
    PrefStore::Of(*engine).SetInt("SelectedWaveIndex", 7);
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow(waves[7].sceneName)) << SceneManager::Of(*engine).lastError();
    Frame();
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(QV_WaveManager::Instance()->currentWave(), 7);
    // The wave is won first, so that going on leads to the next wave, from index 7 to 8.
    gm->FinishGame(true);
    gm->NextGame();
    Frame();
    EXPECT_EQ(SceneManager::Of(*engine).ActiveSceneName(), waves[8].sceneName);
    // The level has changed, so the manager and the HUD are fetched anew instead of using pointers
    // into the scene left behind.
    ASSERT_NE(QV_WaveManager::Instance(), nullptr);
    EXPECT_EQ(QV_WaveManager::Instance()->currentWave(), 8);
    QV_UIManager* hud = scene().FindFirstObjectOfType<QV_UIManager>();
    ASSERT_NE(hud, nullptr);
    ASSERT_FALSE(hud->waveTexts.empty());
    // The label counts from 1, so index 8 reads as Wave 9.
    EXPECT_EQ(hud->waveTexts[0]->text, "Wave 9");
}

}  // namespace
}  // namespace cw
