// The weapon shop: one row per weapon type of the shown car, buy, repair and detach, and the
// coloured durability bar.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "game/weapons/QV_Weapon.h"
#include "platform/prefs/PrefStore.h"

namespace cw {
namespace {

// Drives the garage's weapon shop through the listeners of its row buttons or the menu's own
// calls, and checks the balance, the stored keys, the row widgets and the weapon on the car
// against each other. Ownership is the presence of a key such as "Scout_Spikes", and wear is a
// separate "_Damage" key, so either can exist without the other. Tests that start from a given
// state write these keys before StartMenu. Most sums rest on Spikes, which costs 1000 and has 100
// durability, so one point of wear costs 10 coins to repair.
class ShopTest : public test::MenuTest {
protected:
    // Follows the car on show: after SelectNext this is another car's rack, and the names that
    // type finds change with it.
    QV_Weapons& rack() { return *menu().shownVehicle()->GetComponent<QV_Weapons>(); }
    QV_WeaponData& type(const std::string& name) {
        for (auto& t : rack().weapons)
            if (t.weaponName == name) return t;
        throw std::runtime_error("no weapon type " + name);
    }
    Button& RowButton(int i, const char* which) { return At<Button>(Row(i) + "/" + which); }
    // Whether the garage car shows a clone of the type.
    bool Mounted(const std::string& name) {
        const auto& clones = type(name).spawnedWeapons;
        // Judges by the first clone. No clones, an empty first slot or an inactive object all
        // count as not mounted.
        return !clones.empty() && clones.front() && clones.front()->gameObject().activeSelf();
    }
};

TEST_F(ShopTest, RowsFollowTheShownCarsRack) {
    StartMenu();
    for (int i = 0; i < kRows; ++i) EXPECT_EQ(Shown(Row(i)), i < 2) << "Scout has two weapon types; row " << i;
    EXPECT_EQ(Label(Row(0) + "/Name"), "Spikes");
    EXPECT_EQ(Label(Row(0) + "/Price"), "Buy Spikes For $1000");
    EXPECT_EQ(Label(Row(1) + "/Price"), "Buy Saws For $1500");
    EXPECT_EQ(Label(Row(0) + "/RepairPrice"), "Repair Spikes For $0");
    EXPECT_TRUE(Shown(Row(0) + "/Buy"));
    EXPECT_FALSE(Shown(Row(0) + "/Detach"));
    EXPECT_FALSE(Shown(Row(0) + "/Repair"));
    EXPECT_EQ(At<Slider>(Row(0) + "/HP").maxValue(), 100);
    EXPECT_EQ(At<Slider>(Row(0) + "/HP").value(), 100);

    // Rows beyond a car's weapon count are hidden, not removed, so stepping from two types to five
    // and then to none must switch them on and off again.
    menu().SelectNext();  // Tank: five types
    for (int i = 0; i < kRows; ++i) EXPECT_TRUE(Shown(Row(i))) << i;
    EXPECT_EQ(Label(Row(4) + "/Price"), "Buy Gun4 For $900");
    menu().SelectNext();  // Bike: none
    for (int i = 0; i < kRows; ++i) EXPECT_FALSE(Shown(Row(i))) << i;
}

TEST_F(ShopTest, WearSetsTheBarItsColourTheRepairOfferAndItsCost) {
    struct Case {
        float wear;
        float bar;
        bool repair;
        int cost;
    };
    // The bar is 100 less the wear and stops at 0, and the cost stops at the full price: wear 130
    // gives bar 0 and cost 1000. Wear 70 gets a repair offer and 60 does not, though its price
    // label still reads 600.
    const Case cases[] = {
        {70, 30, true, 700}, {60, 40, false, 600}, {100, 0, true, 1000}, {0, 100, false, 0}, {130, 0, true, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wear);
        Boot();  // leaving the last menu saved its wear: start from a clean store after it
        PrefStore::Of(*engine).DeleteAll();
        PrefStore::Of(*engine).SetInt("Scout_Spikes", 1);
        PrefStore::Of(*engine).SetFloat("Scout_Spikes_Damage", c.wear);
        StartMenu();
        Frame();  // the rack mounts its weapons before its first frame
        const Slider& bar = At<Slider>(Row(0) + "/HP");
        EXPECT_FLOAT_EQ(bar.value(), c.bar);
        // The tint runs from red when empty to the bar's own colour when full. At wear 70 the
        // share is 0.3, so red is 1 - 0.8 * 0.3 = 0.76.
        EXPECT_TRUE(test::SameColor(At<UIImage>(Row(0) + "/HP").color,
                                    Color::Lerp(Color(1, 0, 0, 1), test::kBarColor, c.bar / 100)));
        EXPECT_EQ(Shown(Row(0) + "/Repair"), c.repair);
        EXPECT_EQ(Label(Row(0) + "/RepairPrice"), "Repair Spikes For $" + std::to_string(c.cost));
        EXPECT_FALSE(Shown(Row(0) + "/Buy"));
        EXPECT_TRUE(Shown(Row(0) + "/Detach"));
        EXPECT_EQ(Mounted("Spikes"), c.wear < 100) << "a worn-out weapon is not mounted";
    }
}

TEST_F(ShopTest, TheBarColoursFromItsOwnColourNotFromTheTintItApplied) {
    // Wear without the ownership key: the bar shows it for a weapon that is not bought.
    PrefStore::Of(*engine).SetFloat("Scout_Spikes_Damage", 50);
    StartMenu();
    EXPECT_TRUE(
        test::SameColor(At<UIImage>(Row(0) + "/HP").color, Color::Lerp(Color(1, 0, 0, 1), test::kBarColor, 0.5f)));
    // At half durability the bar was tinted to (0.6, 0.3, 0.5). If CheckButtons took that as the
    // full colour, the bar would keep the tint here instead of returning to its own.
    type("Spikes").weaponDamaged = 0;
    menu().CheckButtons();
    EXPECT_TRUE(test::SameColor(At<UIImage>(Row(0) + "/HP").color, test::kBarColor));
}

TEST_F(ShopTest, BuyingAWeaponWithExactOrTooFewCoins) {
    struct Case {
        int coins;
        bool bought;
        int after;
        const char* toast;
    };
    // Coins equal to the price are enough and leave 0. With 600 the message names the gap, 1000 -
    // 600 = 400.
    const Case cases[] = {
        {1000, true, 0, ""},
        {600, false, 600, "Purchase Failed | You have to earn 400 more coins to buy this weapon!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Boot();
        PrefStore::Of(*engine).DeleteAll();
        StartMenu();
        menu().AddCoins(c.coins);
        Frame();
        // Invoking the event skips the press itself, so no hit test or button state stands between
        // the test and the listener.
        RowButton(0, "Buy").onClick.Invoke();  // the row's own listener
        EXPECT_EQ(QV_API::GetCurrency(), c.after);
        EXPECT_EQ(PrefStore::Of(*engine).HasKey("Scout_Spikes"), c.bought);
        EXPECT_EQ(Shown(Row(0) + "/Buy"), !c.bought);
        EXPECT_EQ(Shown(Row(0) + "/Detach"), c.bought);
        EXPECT_EQ(Mounted("Spikes"), c.bought) << "the garage car shows what was bought at once";
        Frame();
        EXPECT_EQ(Toast(), c.toast);
    }
}

TEST_F(ShopTest, AStaleBuyButtonOfAnOwnedWeaponDoesNothing) {
    PrefStore::Of(*engine).SetInt("Scout_Spikes", 1);
    StartMenu();
    menu().AddCoins(5000);
    // Calls the purchase directly, as the row no longer shows Buy. The 5000 coins would cover the
    // price, so it is ownership that has to stop it.
    menu().BuyWeapon("Spikes");
    EXPECT_EQ(QV_API::GetCurrency(), 5000);
}

// Two types of one name (a catalogue slip): each purchase reads the balance it leaves.
TEST_F(ShopTest, EachPurchaseOfTypesSharingANameReadsTheBalanceAfresh) {
    StartMenu();
    QV_Weapons* rack = menu().shownVehicle()->GetComponent<QV_Weapons>();
    rack->weapons.push_back(rack->weapons[0]);  // a second "Spikes" for 1000
    // Enough for one of the two: 1500 - 1000 leaves 500, and the second is then refused for lack
    // of another 500.
    menu().AddCoins(1500);
    menu().BuyWeapon("Spikes");
    EXPECT_EQ(QV_API::GetCurrency(), 500) << "paid for both out of one reading of the balance";
    Frame();
    EXPECT_EQ(Toast(), "Purchase Failed | You have to earn 500 more coins to buy this weapon!");
}

TEST_F(ShopTest, DetachKeepsTheWearAndBuyingAgainBringsItBack) {
    PrefStore::Of(*engine).SetInt("Scout_Spikes", 1);
    PrefStore::Of(*engine).SetFloat("Scout_Spikes_Damage", 70);
    StartMenu();
    Frame();
    menu().AddCoins(1000);
    // Detaching removes the ownership key but leaves the wear on the rack's entry, which the
    // checks below read back.
    RowButton(0, "Detach").onClick.Invoke();
    EXPECT_FALSE(PrefStore::Of(*engine).HasKey("Scout_Spikes"));
    EXPECT_EQ(QV_API::GetCurrency(), 1000) << "no refund";
    EXPECT_EQ(type("Spikes").weaponDamaged, 70);
    EXPECT_FALSE(Mounted("Spikes"));
    EXPECT_TRUE(Shown(Row(0) + "/Buy"));
    EXPECT_FALSE(Shown(Row(0) + "/Detach"));
    EXPECT_TRUE(Shown(Row(0) + "/Repair")) << "a detached weapon can still be repaired";

    RowButton(0, "Buy").onClick.Invoke();
    EXPECT_EQ(QV_API::GetCurrency(), 0);
    EXPECT_FLOAT_EQ(At<Slider>(Row(0) + "/HP").value(), 30) << "bought back with its wear";

    // Leaving the menu stores the wear under the same key.
    menu().SelectNext();
    EXPECT_FLOAT_EQ(PrefStore::Of(*engine).GetFloat("Scout_Spikes_Damage"), 70);
}

TEST_F(ShopTest, RepairPaysTheWornShareOrLeavesTheRowAsItWas) {
    PrefStore::Of(*engine).SetInt("Scout_Spikes", 1);
    PrefStore::Of(*engine).SetFloat("Scout_Spikes_Damage", 70);
    StartMenu();
    Frame();
    // One coin short of the repair, which costs 70 percent of 1000 = 700. The single coin added
    // later makes it exact.
    menu().AddCoins(699);
    RowButton(0, "Repair").onClick.Invoke();
    EXPECT_EQ(QV_API::GetCurrency(), 699);
    EXPECT_FLOAT_EQ(At<Slider>(Row(0) + "/HP").value(), 30);
    EXPECT_TRUE(Shown(Row(0) + "/Repair"));
    EXPECT_EQ(Toast(), "") << "no message for a repair";

    menu().AddCoins(1);
    RowButton(0, "Repair").onClick.Invoke();
    EXPECT_EQ(QV_API::GetCurrency(), 0);
    EXPECT_FLOAT_EQ(At<Slider>(Row(0) + "/HP").value(), 100);
    EXPECT_FALSE(Shown(Row(0) + "/Repair"));
    EXPECT_TRUE(test::SameColor(At<UIImage>(Row(0) + "/HP").color, test::kBarColor));
}

TEST_F(ShopTest, RowsRebindToTheNextCarsWeapons) {
    StartMenu();
    // The exact price of Gun1, 500 + 100 * 1. Row 1 stood for Scout's Saws before the step to the
    // Tank, so a listener left from then would try to buy the wrong weapon.
    menu().AddCoins(600);
    menu().SelectNext();  // Tank
    RowButton(1, "Buy").onClick.Invoke();
    EXPECT_TRUE(PrefStore::Of(*engine).HasKey("Tank_Gun1"));
    EXPECT_FALSE(PrefStore::Of(*engine).HasKey("Scout_Saws"));
    EXPECT_EQ(RowButton(1, "Buy").onClick.listenerCount(), 1u) << "earlier listeners are cleared";
}

}  // namespace
}  // namespace cw
