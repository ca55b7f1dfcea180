// The shipped garage tapped as a player taps it: whatever the order of taps, no level starts
// with a car that is not owned, a second tap never lands on a button that the first one brought
// up, the developer corner needs --developer and the reset asks first.
#include <gtest/gtest.h>

#include "game/data/QV_API.h"
#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/hud/QV_UIInfo.h"
#include "game/menu/QV_MainMenuManager.h"
#include "game/menu/QV_PressGuard.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/CachedAssets.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class MainMenuTapsTest : public test::EngineTest {
protected:
    void SetUp() override { Start(false); }

    void Start(bool developer) {
        test::ForgetGarage();
        StopEngine();
        EngineConfig cfg;
        cfg.contentDir = CRASHWAVE_CONTENT_DIR;
        cfg.developer = developer;
        StartEngine(cfg);
        ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("MainMenu")) << SceneManager::Of(*engine).lastError();
        Frames(2);
    }

    // A press and release on the button at `path`, handled in the next frame. False (the reason
    // kept in `why`) when the button cannot be pressed: hidden, covered or not interactable.
    bool Tap(const std::string& path) {
        const bool ok = ClickPath(*engine, path, why);
        Frame();
        return ok;
    }
    // Taps a second later, past the moment a newly shown button ignores presses.
    bool TapLater(const std::string& path) {
        RunSeconds(1);
        return Tap(path);
    }
    QV_MainMenuManager& menu() { return *QV_MainMenuManager::Instance(); }
    bool Shown(const std::string& path) { return scene().Find(path)->activeInHierarchy(); }
    std::string FirstWaveTile() {
        return scene().Find("UI/Waves/Lines/Line0")->transform().GetChild(0)->Find("Select")->gameObject().Path();
    }
    std::string why;
};

TEST_F(MainMenuTapsTest, NoOrderOfTapsStartsALevelWithACarThatIsNotOwned) {
    // "tile" is the first wave's button; the Pickup (after ">") is for sale. The wave list covers
    // the garage, so a ">" while it shows reaches nothing and the owned car plays.
    struct Order {
        std::vector<std::string> taps;
        bool loads;
    };
    const std::vector<Order> orders = {
        {{"UI/Garage/SelectWave", ">", "tile"}, true},
        {{">", "UI/Garage/SelectWave", "tile"}, false},
        {{"UI/Garage/SelectWave", "<", "tile"}, true},
        {{">", "UI/Garage/NextWave"}, false},
        {{">", "UI/Garage/SelectCar", "<", ">", "UI/Garage/NextWave"}, false},
    };
    for (const Order& order : orders) {
        std::string trace;
        for (const std::string& t : order.taps) trace += t + " ";
        SCOPED_TRACE(trace);
        Start(false);
        for (const std::string& t : order.taps) {
            const std::string path = t == ">" ? "UI/Garage/Next" : t == "<" ? "UI/Garage/Previous" : t;
            if (t == "tile")
                TapLater(FirstWaveTile());
            else
                TapLater(path);
        }
        EXPECT_EQ(PrefStore::Of(*engine).GetInt("SelectedPlayerVehicleIndex"), 0)
            << "a car not owned became the one to drive";
        EXPECT_EQ(menu().loading() != nullptr, order.loads);
        if (order.loads) continue;  // the garage goes once the level is read
        Frames(5);
        EXPECT_EQ(SceneManager::Of(*engine).ActiveSceneName(), "MainMenu");
        EXPECT_FALSE(menu().loading()) << "a level load started";
    }
}

TEST_F(MainMenuTapsTest, TheWaveOperationsRefuseACarOnShowThatIsNotOwned) {
    menu().SelectNext();
    menu().SelectWave(0);
    menu().OpenNextWave();
    EXPECT_FALSE(menu().loading());
    EXPECT_FALSE(Shown("UI/Loading"));
    Frame();
    EXPECT_EQ(scene().Find("UI/Info/Panel/Title")->GetComponent<Text>()->text, "Vehicle Not Owned");
}

TEST_F(MainMenuTapsTest, ASecondTapDoesNotLandOnTheButtonThatTheFirstBroughtUp) {
    QV_API::AddCurrency(5000);
    Frame();
    // Detach comes up where Buy was.
    ASSERT_TRUE(Tap("UI/Garage/Shop/Row0/Buy"));
    ASSERT_TRUE(PrefStore::Of(*engine).HasKey("Scrapper_Ram Spikes"));
    EXPECT_FALSE(Tap("UI/Garage/Shop/Row0/Detach"));
    EXPECT_EQ(why, "click \"UI/Garage/Shop/Row0/Detach\": the button is not interactable");
    EXPECT_TRUE(PrefStore::Of(*engine).HasKey("Scrapper_Ram Spikes")) << "the double tap detached what it bought";
    RunSeconds(QV_PressGuard::Seconds);
    EXPECT_TRUE(Tap("UI/Garage/Shop/Row0/Detach")) << "a moment later it answers: " << why;
    EXPECT_FALSE(PrefStore::Of(*engine).HasKey("Scrapper_Ram Spikes"));

    // The Play button comes up where the car's Buy was.
    ASSERT_TRUE(TapLater("UI/Garage/Next"));
    ASSERT_TRUE(TapLater("UI/Garage/Buy"));
    ASSERT_EQ(PrefStore::Of(*engine).GetInt("PickupOwned"), 1);
    EXPECT_FALSE(Tap("UI/Garage/NextWave"));
    Frames(5);
    EXPECT_FALSE(menu().loading()) << "the double tap started a level";
    RunSeconds(QV_PressGuard::Seconds);
    EXPECT_TRUE(Tap("UI/Garage/NextWave")) << why;
    EXPECT_TRUE(menu().loading());
}

TEST_F(MainMenuTapsTest, TheDeveloperCornerNeedsTheDeveloperOption) {
    EXPECT_FALSE(Shown("UI/Garage/Developer"));
    EXPECT_FALSE(Tap("UI/Garage/Developer/Buttons/AddCoins"));
    Start(true);
    EXPECT_TRUE(Shown("UI/Garage/Developer"));
    EXPECT_TRUE(Tap("UI/Garage/Developer/Buttons/AddCoins"));
    EXPECT_EQ(QV_API::GetCurrency(), 5000);
}

TEST_F(MainMenuTapsTest, ResettingTheSaveAsksFirst) {
    Start(true);
    QV_API::AddCurrency(1234);
    ASSERT_TRUE(TapLater("UI/Garage/Developer/Buttons/DeleteAll"));
    Frames(2);
    EXPECT_EQ(QV_API::GetCurrency(), 1234) << "reset without asking";
    EXPECT_TRUE(Shown("UI/ConfirmReset"));
    EXPECT_EQ(scene().Find("UI/ConfirmReset/Title")->GetComponent<Text>()->text, "RESET SAVE?");
    ASSERT_TRUE(Tap("UI/ConfirmReset/Cancel"));
    EXPECT_FALSE(Shown("UI/ConfirmReset"));
    EXPECT_EQ(QV_API::GetCurrency(), 1234);

    ASSERT_TRUE(Tap("UI/Garage/Developer/Buttons/DeleteAll"));
    ASSERT_TRUE(Tap("UI/ConfirmReset/Reset"));
    Frames(2);
    EXPECT_EQ(QV_API::GetCurrency(), 0);
    EXPECT_FALSE(Shown("UI/ConfirmReset")) << "the menu reloaded";
}

// The stat bars fill at 100; the numbers beside them tell the heavier cars apart.
TEST_F(MainMenuTapsTest, TheStatNumbersTellTheCarsApartWhereTheBarsAreFull) {
    auto armor = [&] { return scene().Find("UI/Garage/Stats/Armor/Value")->GetComponent<Text>()->text; };
    EXPECT_EQ(armor(), "40");
    menu().SelectNext();
    menu().SelectNext();  // the Hauler
    EXPECT_EQ(armor(), "150");
    menu().SelectNext();  // the Crusher
    EXPECT_EQ(armor(), "200");
    RunSeconds(QV_MainMenuManager::SliderSeconds);
    EXPECT_GT(scene().Find("UI/Garage/Stats/Armor/Bar")->GetComponent<Slider>()->value(), 0.99f);
}

TEST_F(MainMenuTapsTest, TheWaveTilesCarryNoStars) {
    EXPECT_FALSE(menu().waveButton.star1 || menu().waveButton.star2 || menu().waveButton.star3);
    EXPECT_EQ(scene().Find("UI/Waves/Lines/Line0")->transform().GetChild(0)->Find("Stars"), nullptr);
}

TEST_F(MainMenuTapsTest, TheOptionsSlidersStoreWhatThePlayerChooses) {
    ASSERT_TRUE(Tap("UI/TopBar/OptionsButton")) << why;
    const std::pair<const char*, const char*> sliders[] = {{"UI/Options/Audio/Volume", "MasterVolume"},
                                                           {"UI/Options/Audio/Music", "MusicVolume"},
                                                           {"UI/Options/Audio/Effects", "EffectsVolume"},
                                                           {"UI/Options/Camera/Shake", "CameraShake"}};
    float value = 0.2f;
    for (const auto& [path, key] : sliders) {
        SceneObject* o = scene().Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        o->GetComponent<Slider>()->SetValue(value);
        EXPECT_FLOAT_EQ(PrefStore::Of(*engine).GetFloat(key, -1), value) << path;
        value += 0.1f;
    }
}

}  // namespace
}  // namespace cw
