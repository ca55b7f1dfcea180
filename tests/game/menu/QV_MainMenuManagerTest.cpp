// The garage: spawning and browsing the cars, buying them, the stat sliders, the coin label, the
// panel switch and the maintenance commands.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/content/Messages.h"
#include "platform/prefs/PrefStore.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"

namespace cw {
namespace {

using test::MenuTest;

// Runs the garage menu on a live engine and checks what it leaves in the widgets, the vehicle list
// and the PrefStore. StartMenu builds the menu from whatever the store holds, so a test that needs
// earlier progress writes its keys first. The catalogue order matters throughout: Scout is index 0
// and free, Tank is index 1 and costs 1500, Bike is index 2 and unlocked. Buttons, labels and
// ownership keys change within the call, while the coin label, the toast and the scene reload need
// a Frame() before they can be read.
TEST_F(MenuTest, FirstStartOnAnEmptyStoreShowsTheFreeFirstCarOwned) {
    StartMenu();
    ASSERT_EQ(menu().instantiatedPlayerVehicles.size(), 3u);
    EXPECT_EQ(ShownCar(), "Scout");
    for (auto& car : menu().instantiatedPlayerVehicles) {
        SCOPED_TRACE(car->name);
        EXPECT_EQ(car->transform().position(), Vec3(4, 0, -2)) << "every car stands at the spawn point";
        EXPECT_TRUE(car->GetComponent<VehicleController>()->lowBeamHeadLightsOn);
        EXPECT_FALSE(car->GetComponent<VehicleController>()->canControl);
    }
    // The car on show is also the active player vehicle, although canControl is off for it and for
    // the others.
    EXPECT_EQ(ActivePlayerVehicle(*engine), menu().instantiatedPlayerVehicles[0]->GetComponent<VehicleController>());
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("ScoutOwned"), 1) << "a free car is owned the first time it is shown";
    EXPECT_FALSE(PrefStore::Of(*engine).HasKey("TankOwned"));
    EXPECT_FALSE(Shown("UI/Garage/Buy"));
    EXPECT_TRUE(At<Button>("UI/Garage/SelectWave").interactable);
    EXPECT_TRUE(Shown("UI/Garage/NextWave"));
    EXPECT_EQ(Label("UI/Garage/NextWave/Label"), "Play\nWave 1");
    EXPECT_EQ(Label("UI/Garage/Coins"), "0");
    EXPECT_FALSE(PrefStore::Of(*engine).HasKey("SelectedPlayerVehicleIndex")) << "showing is not choosing";
}

// Three cars make the index wrap both ways: previous from 0 gives 2, next from 2 gives 0.
// SelectedPlayerVehicleIndex is written by SelectVehicle alone, so a restart drops whatever was
// merely browsed to.
TEST_F(MenuTest, BrowsingWrapsAroundAndOnlySelectingStoresTheChoice) {
    StartMenu();
    menu().SelectPrevious();
    EXPECT_EQ(ShownCar(), "Bike") << "before the first comes the last";
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("BikeOwned"), 1) << "an unlocked car is owned when shown";
    menu().SelectNext();
    EXPECT_EQ(ShownCar(), "Scout") << "after the last comes the first";
    menu().SelectNext();
    EXPECT_EQ(ShownCar(), "Tank");
    EXPECT_EQ(menu().shownVehicle(), menu().instantiatedPlayerVehicles[1]->GetComponent<QV_PlayerManager>());

    Restart();
    EXPECT_EQ(ShownCar(), "Scout") << "browsing alone is forgotten";
    menu().SelectNext();
    menu().SelectNext();
    menu().SelectVehicle();
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("SelectedPlayerVehicleIndex"), 2);
    // Moves on to the Tank after the Bike was stored. The restart must then show index 2, not the
    // car last seen.
    menu().SelectPrevious();
    Restart();
    EXPECT_EQ(ShownCar(), "Bike") << "the stored car comes back";
}

// While an unowned car is on show, both ways into a wave are closed: SelectWave stays visible but
// cannot be pressed, and NextWave is hidden.
TEST_F(MenuTest, ACarForSaleOffersItsPriceAndLocksTheWaves) {
    StartMenu();
    menu().SelectNext();
    EXPECT_TRUE(Shown("UI/Garage/Buy"));
    EXPECT_EQ(Label("UI/Garage/Buy/Label"), "BUY FOR\n1500");
    EXPECT_FALSE(At<Button>("UI/Garage/SelectWave").interactable);
    EXPECT_FALSE(Shown("UI/Garage/NextWave"));
    EXPECT_EQ(Label("UI/Garage/NextWave/Label"), "Play\nWave 1") << "the label is left as it was";
}

// The price is 1500, so 1500 coins leave exactly 0 and 1000 coins are 500 short. A refused
// purchase must leave the balance and the ownership key untouched and keep the offer on screen.
TEST_F(MenuTest, BuyingACarWithExactOrTooFewCoins) {
    struct Case {
        int coins;
        bool bought;
        int after;
        const char* toast;
    };
    const Case cases[] = {
        {1500, true, 0, "New Vehicle Purchased | You have purchased this vehicle!"},
        {1000, false, 1000, "Not Enough Coins | You have to earn 500 more coins to buy this vehicle!"},
        {0, false, 0, "Not Enough Coins | You have to earn 1500 more coins to buy this vehicle!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // Each case gets a new engine and an emptied store. Otherwise TankOwned from the first,
        // successful case would carry over and the later cases would have no offer to refuse.
        Boot();
        PrefStore::Of(*engine).DeleteAll();
        StartMenu();
        menu().AddCoins(c.coins);
        menu().SelectNext();
        menu().BuyVehicle();
        EXPECT_EQ(QV_API::GetCurrency(), c.after);
        EXPECT_EQ(PrefStore::Of(*engine).GetInt("TankOwned"), c.bought ? 1 : 0);
        EXPECT_EQ(Shown("UI/Garage/Buy"), !c.bought);
        EXPECT_EQ(Shown("UI/Garage/NextWave"), c.bought);
        EXPECT_EQ(At<Button>("UI/Garage/SelectWave").interactable, c.bought);
        if (c.bought) {
            EXPECT_EQ(Label("UI/Garage/Buy/Label"), "") << "the hidden offer is emptied";
        }
        // The balance and the buttons are checked before this frame because they change within
        // BuyVehicle. The toast and the coin label are read after it.
        Frame();
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_EQ(Label("UI/Garage/Coins"), std::to_string(c.after));
    }
}

// 5000 coins less 1500 leave 3500, enough for a second Tank. The second call is therefore stopped
// by ownership and not by a lack of coins.
TEST_F(MenuTest, AnOwnedCarIsNeverPaidForAgain) {
    StartMenu();
    menu().AddCoins(5000);
    menu().SelectNext();
    menu().BuyVehicle();
    ASSERT_EQ(QV_API::GetCurrency(), 3500);
    menu().BuyVehicle();  // a stale button, or a script
    EXPECT_EQ(QV_API::GetCurrency(), 3500);
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("TankOwned"), 1);
}

// SelectVehicle on an unowned car writes nothing at all, so the key stays absent instead of
// holding an old or default index.
TEST_F(MenuTest, OnlyAnOwnedCarBecomesTheOneToDrive) {
    StartMenu();
    menu().SelectNext();  // Tank, for sale
    menu().SelectVehicle();
    EXPECT_FALSE(PrefStore::Of(*engine).HasKey("SelectedPlayerVehicleIndex"));
    menu().SelectNext();  // Bike, unlocked
    menu().SelectVehicle();
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("SelectedPlayerVehicleIndex"), 2);
}

// OpenNextWave judges the stored car, not the one on show. With index 1 stored and the Scout on
// show it refuses; SelectVehicle then stores the owned Scout and the same call starts loading.
TEST_F(MenuTest, NoWaveStartsWhileTheStoredCarIsNotOwned) {
    PrefStore::Of(*engine).SetInt("SelectedPlayerVehicleIndex", 1);  // the Tank, from an edited store
    StartMenu();
    menu().SelectPrevious();  // the Scout, owned, on show
    menu().OpenNextWave();
    EXPECT_FALSE(menu().loading());
    menu().SelectVehicle();
    menu().OpenNextWave();
    EXPECT_TRUE(menu().loading());
}

// A slider shows its stat divided by 100 and stops at full, so hp 150 gives 1.0 rather than 1.5.
TEST_F(MenuTest, StatSlidersApproachTheCarsStatsForFiveSeconds) {
    StartMenu();
    Slider& hp = At<Slider>("UI/Garage/HP");
    Slider& armor = At<Slider>("UI/Garage/Armor");
    Slider& attack = At<Slider>("UI/Garage/Attack");
    RunSeconds(4);
    EXPECT_NEAR(hp.value(), 1.0f, 1e-3) << "hp 150 fills the slider";
    EXPECT_NEAR(armor.value(), 0.4f, 1e-3);
    EXPECT_NEAR(attack.value(), 0.6f, 1e-3);

    // Still moving just before five seconds, still at rest after.
    hp.SetValue(0);
    Frame();
    EXPECT_GT(hp.value(), 0);
    // Four seconds, one frame and another 1.1 seconds pass the five-second limit, so values set by
    // hand from here on must stay put.
    RunSeconds(1.1f);
    hp.SetValue(0);
    armor.SetValue(1);
    Frames(10);
    EXPECT_EQ(hp.value(), 0) << "the routine ended after five seconds, short of its target";
    EXPECT_EQ(armor.value(), 1);
}

// Refreshing does not replace a running routine, it adds one, so the sliders move faster while
// several overlap. Each step covers a fixed share of the remaining distance.
TEST_F(MenuTest, EachRefreshAddsARoutineThatMovesTheSlidersOncePerFrame) {
    StartMenu();
    RunSeconds(6);  // the first routine is over
    Slider& hp = At<Slider>("UI/Garage/HP");
    hp.SetValue(0);
    menu().SpawnPlayer();
    menu().SpawnPlayer();
    // At 60 frames a second each step closes 0.05 of the gap to the Scout's full bar. Two
    // immediate steps take hp from 0 to 0.05 and then 0.0975; the two steps of the next frame
    // bring it to about 0.1855.
    const float t = 3.0f / 60.0f;
    float expected = 0;
    for (int step = 0; step < 2; ++step) expected += (1 - expected) * t;  // each first step runs at once
    EXPECT_NEAR(hp.value(), expected, 1e-5);
    Frame();
    for (int step = 0; step < 2; ++step) expected += (1 - expected) * t;
    EXPECT_NEAR(hp.value(), expected, 1e-5) << "two routines, two steps a frame";
}

// The first routine still has four seconds to run when the Tank appears. If it went on pulling
// towards the Scout's values, the half second left after it ends would be too short to settle
// within 0.001 of 0.8.
TEST_F(MenuTest, SlidersFollowTheNewCarWhenBrowsing) {
    StartMenu();
    RunSeconds(1);
    menu().SelectNext();  // Tank: hp 80, armor 80
    RunSeconds(4.5f);
    EXPECT_NEAR(At<Slider>("UI/Garage/HP").value(), 0.8f, 1e-3);
    EXPECT_NEAR(At<Slider>("UI/Garage/Armor").value(), 0.8f, 1e-3);
}

// The label is refreshed by the frame and not by the change of balance. ConsumeCurrency has no
// floor: 250 less 300 is shown as -50.
TEST_F(MenuTest, CoinLabelShowsTheBalanceOnTheNextFrame) {
    StartMenu();
    menu().AddCoins(250);
    EXPECT_EQ(Label("UI/Garage/Coins"), "0");
    Frame();
    EXPECT_EQ(Label("UI/Garage/Coins"), "250");
    QV_API::ConsumeCurrency(300);
    Frame();
    EXPECT_EQ(Label("UI/Garage/Coins"), "-50");
}

// OpenMenu closes the other panels and toggles the one it is given, so calling it twice with the
// same panel leaves everything closed.
TEST_F(MenuTest, PanelsToggleAndCloseEachOther) {
    StartMenu();
    SceneObject& options = Obj("UI/Options");
    SceneObject& credits = Obj("UI/Credits");
    SceneObject& waves = Obj("UI/Waves");
    menu().OpenMenu(&options);
    EXPECT_TRUE(options.activeSelf());
    menu().OpenMenu(&options);
    EXPECT_FALSE(options.activeSelf()) << "the same button again closes the panel";
    menu().OpenMenu(&options);
    menu().OpenMenu(&credits);
    EXPECT_FALSE(options.activeSelf());
    EXPECT_TRUE(credits.activeSelf());
    menu().OpenMenu(&waves);
    EXPECT_FALSE(credits.activeSelf());
    EXPECT_TRUE(waves.activeSelf());
    menu().OpenMenu(nullptr);
    EXPECT_FALSE(waves.activeSelf()) << "no panel: all closed";
    EXPECT_TRUE(Obj("UI/Garage").activeSelf()) << "the garage itself is never switched";
}

// The store is filled with every kind of saved state, progress, ownership, volume and weapon wear,
// so that a key surviving the wipe shows up after the reload.
TEST_F(MenuTest, DeleteAllReturnsToAFreshInstallAndReloads) {
    PrefStore::Of(*engine).SetInt("Currency", 5000);
    PrefStore::Of(*engine).SetInt("NextWaveIndex", 3);
    PrefStore::Of(*engine).SetInt("SelectedPlayerVehicleIndex", 1);
    PrefStore::Of(*engine).SetInt("TankOwned", 1);
    PrefStore::Of(*engine).SetFloat("MasterVolume", 0.2f);
    PrefStore::Of(*engine).SetInt("Tank_Gun0", 1);
    PrefStore::Of(*engine).SetFloat("Tank_Gun0_Damage", 50);
    StartMenu();
    EXPECT_EQ(ShownCar(), "Tank");
    menu().DeleteAll();
    // Kept for its address only. The reload destroys this object, so it is compared afterwards and
    // not dereferenced.
    SceneObject* before = &Obj("Menu");
    Frame();  // the reload happens at the end of the frame
    EXPECT_NE(scene().Find("Menu"), before);
    // The first frame ends with the scene swapped; this one lets the new menu run before its car
    // and labels are read.
    Frame();
    EXPECT_EQ(QV_API::GetCurrency(), 0);
    EXPECT_EQ(QV_API::GetNextWave(), 0);
    EXPECT_EQ(ShownCar(), "Scout");
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("TankOwned"), 0);
    // The default of 1 comes back only if the key is gone, since 0.2 was stored.
    EXPECT_EQ(PrefStore::Of(*engine).GetFloat("MasterVolume", 1), 1);
    EXPECT_FALSE(PrefStore::Of(*engine).HasKey("Tank_Gun0"));
    EXPECT_EQ(PrefStore::Of(*engine).GetFloat("Tank_Gun0_Damage"), 0) << "the car on show must not save its wear back";
    EXPECT_EQ(Label("UI/Garage/Coins"), "0");
}

TEST_F(MenuTest, QuitEndsTheApplication) {
    StartMenu();
    EXPECT_FALSE(engine->quitRequested());
    menu().Quit();
    EXPECT_TRUE(engine->quitRequested());
}

// Index 7 lies outside a catalogue of three. The menu falls back to index 0 and reports the bad
// value as an error rather than hiding it.
TEST_F(MenuTest, AStaleStoredCarIndexShowsTheFirstCarInsteadOfReadingPastTheCatalogue) {
    PrefStore::Of(*engine).SetInt("SelectedPlayerVehicleIndex", 7);
    StartMenu();
    EXPECT_EQ(ShownCar(), "Scout");
    EXPECT_FALSE(log.errorLines().empty());
}

// Buttons set up in scene data reach the manager by operation name. CallOperation returning true
// shows that the name resolved, and the checks that follow show that the int and object arguments
// arrived.
TEST_F(MenuTest, DesignerBoundButtonsReachTheGarage) {
    StartMenu();
    for (const char* op : {"SelectNext", "SelectNext", "SelectVehicle"}) ASSERT_TRUE(CallOperation(menu(), op)) << op;
    EXPECT_EQ(PrefStore::Of(*engine).GetInt("SelectedPlayerVehicleIndex"), 2);
    ASSERT_TRUE(CallOperation(menu(), "AddCoins", Arg(40)));
    EXPECT_EQ(QV_API::GetCurrency(), 40);
    ASSERT_TRUE(CallOperation(menu(), "OpenMenu", Arg(Ref<Object>(&Obj("UI/Credits")))));
    EXPECT_TRUE(Shown("UI/Credits"));
}

}  // namespace
}  // namespace cw
