// A small garage on temporary content: three cars (free, for sale, unlocked), five shop rows,
// 25 waves over three lines, the options panel, the loading panel and the info toast, loaded as
// the menu scene at build index 0. The store is a file, so a test can restart the engine on it.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "game/data/QV_API.h"
#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_UIInfo.h"
#include "game/menu/QV_MainMenuManager.h"
#include "game/menu/QV_Options.h"
#include "game/weapons/QV_Weapons.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "support/CachedAssets.h"
#include "support/EngineFixture.h"

namespace cw::test {

using nlohmann::json;

// Builds one object of a scene or template file. The "active" key is written only for a hidden
// node, so a shown one carries no such key. The flag comes last, so hiding a node means spelling
// out its components and children too, empty arrays included, as the Credits panel does.
inline json Node(const std::string& name, json components = json::array(), json children = json::array(),
                 bool active = true) {
    json o = {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
    if (!active) o["active"] = false;
    return o;
}
// A reference by path from the scene or template root. With no component it names the object
// itself; with one it names that component on the object, so JRef("UI/Garage/HP", "Slider") gives
// {"ref": "UI/Garage/HP", "component": "Slider"}. The path is plain text here: renaming a node
// means changing each JRef that spells it.
inline json JRef(const std::string& path, const char* component = nullptr) {
    json r = {{"ref", path}};
    if (component) r["component"] = component;
    return r;
}
inline json TextNode(const std::string& name) { return Node(name, {{{"type", "Text"}}}); }
// The image comes before the button on the same object. A labelled button gets one child named
// Label, which tests read at "<button path>/Label"; an unlabelled one has no children.
inline json ButtonNode(const std::string& name, bool labelled = false) {
    return Node(name, {{{"type", "Image"}}, {{"type", "Button"}}},
                labelled ? json::array({TextNode("Label")}) : json::array());
}
// The colour goes to the image that shares the slider's object, as red, green, blue and alpha;
// without one given the bar is white.
inline json SliderNode(const std::string& name, json color = {1, 1, 1, 1}) {
    return Node(name, {{{"type", "Image"}, {"color", std::move(color)}}, {{"type", "Slider"}}});
}

// Bar colour of the shop rows before any refresh.
inline const Color kBarColor{0.2f, 0.6f, 1.0f, 1.0f};

// Compares by the largest difference in any of the four channels, alpha included, so rounding does
// not fail a test: 0.2 against 0.200005 passes, 0.2 against 0.2001 fails. The failure message
// prints both colours, which a plain bool would not.
inline ::testing::AssertionResult SameColor(const Color& a, const Color& b) {
    const float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    if (d < 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") is not ("
                                         << b.r << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

// Writes its own project, assets, templates and scenes as JSON before the engine starts, then
// gives tests short ways to reach the menu's objects by path. SetUp only boots the engine; a test
// calls StartMenu itself, so it can first change the store or the content. Restart boots again on
// the same files, which shows what was really saved.
class MenuTest : public EngineTest {
protected:
    // Both the shop rows in the scene and the Tank's weapons are counted by this, so the Tank
    // fills every row while the Scout, with two weapons, leaves three over and the Bike leaves all
    // five.
    static constexpr int kRows = 5;
    static constexpr int kWaves = 25;

    void SetUp() override {
        // Set before Boot, which passes it to the engine, and kept for the whole test so that each
        // later Boot opens the same store.
        prefsFile = files.path() + "/prefs.sqlite";
        WriteContent();
        Boot();
    }

    // A fresh engine on the same content and store: what a restart of the game sees.
    void Boot() {
        // The old engine stops before the garage is forgotten and before a new engine opens the
        // same store file, so nothing of the previous run is carried over in memory.
        StopEngine();
        test::ForgetGarage();
        EngineConfig cfg;
        cfg.contentDir = files.path();
        cfg.prefsPath = prefsFile;
        StartEngine(cfg);
    }
    // Loads the menu and runs its first frame (the cars are spawned before it).
    void StartMenu() {
        // A failed ASSERT leaves only this function: the frame is skipped and the test is marked
        // failed, but the caller carries on after StartMenu or Restart returns.
        ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("Menu")) << SceneManager::Of(*engine).lastError();
        Frame();
    }
    void Restart() {
        Boot();
        StartMenu();
    }

    // Valid only once StartMenu has loaded the scene that holds the manager; the instance is
    // dereferenced without a check.
    QV_MainMenuManager& menu() { return *QV_MainMenuManager::Instance(); }
    // Throws instead of returning null, so a mistyped path ends the test with the path in the
    // message rather than with a crash. At does the same for a component that is not there, and
    // Label, Shown and Toast go through these two.
    SceneObject& Obj(const std::string& path) {
        SceneObject* o = scene().Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& At(const std::string& path) {
        T* c = Obj(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component at " + path);
        return *c;
    }
    std::string Label(const std::string& path) { return At<Text>(path).text; }
    // Looks at the object's own flag and not at its parents: "UI/Options/Low" counts as shown even
    // while the Options panel around it is hidden. To ask about a panel, pass the panel's path.
    bool Shown(const std::string& path) { return Obj(path).activeSelf(); }
    std::string Row(int i) { return "UI/Garage/Shop/Row" + std::to_string(i); }
    // The car on show, by its object name.
    std::string ShownCar() {
        // Collects every active car instead of stopping at the first, so a wrong state shows in
        // the comparison: two cars left on give "Scout+Tank", none gives an empty string. Empty
        // slots in the list are skipped.
        std::string name;
        for (auto& car : menu().instantiatedPlayerVehicles)
            if (car && car->activeSelf()) name += (name.empty() ? "" : "+") + car->name;
        return name;
    }
    // Title and description of the toast while it is up, "" when hidden.
    std::string Toast() {
        // The labels may still hold text while the toast is hidden, so its own flag is checked
        // first.
        if (!Obj("UI/Info/Toast").activeSelf()) return "";
        return Label("UI/Info/Toast/Title") + " | " + Label("UI/Info/Toast/Description");
    }

    TempContent files;
    std::string prefsFile;

private:
    // Builds a car template whose mount nodes are derived from its weapons, so the two cannot
    // disagree. The weapons are read in the loop before they are moved into the QV_Weapons
    // component; keep that order.
    static json Car(const std::string& name, float hp, float armor, float damage, json weapons) {
        json mounts = json::array();
        // Cuts the car's name and the 8 characters of "/Mounts/" off the reference: for
        // "Scout/Mounts/Front" that is 5 + 8 = 13, leaving "Front". A weapon without a location
        // yields an empty array and adds no mount.
        for (const auto& w : weapons)
            for (const auto& l : w.value("weaponLocation", json::array()))
                mounts.push_back(Node(l["location"]["ref"].get<std::string>().substr(name.size() + 8)));
        return Node(name,
                    {{{"type", "VehicleController"}, {"chassis", JRef(name + "/Chassis")}},
                     {{"type", "QV_PlayerManager"}, {"hp", hp}, {"armor", armor}, {"damage", damage}},
                     {{"type", "QV_Weapons"}, {"weapons", std::move(weapons)}}},
                    {Node("Chassis"), Node("Mounts", json::array(), mounts)});
    }
    // Without a mount the weapon has only a name, a price and its full HP, with neither prefab nor
    // location; the Tank's guns are made this way. The location has to read
    // "<car>/Mounts/<mount>", because Car cuts the mount's name out of it.
    static json Weapon(const std::string& car, const std::string& name, int price, const char* mount = nullptr) {
        json w = {{"weaponName", name}, {"weaponPrice", price}, {"weaponMaxHP", 100}};
        if (mount) {
            w["weaponPrefab"] = {{"template", "Blade"}, {"component", "QV_Weapon"}};
            w["weaponLocation"] = {{{"location", JRef(car + "/Mounts/" + mount)}}};
        }
        return w;
    }
    // The child names here are the ones RowRefs spells in its paths, so a change to either needs
    // the other. The HP bar starts in kBarColor, which lets a test tell whether a refresh has
    // changed it.
    static json ShopRow(int i) {
        return Node("Row" + std::to_string(i), json::array(),
                    {ButtonNode("Buy", true), ButtonNode("Repair", true), ButtonNode("Detach", true), TextNode("Price"),
                     TextNode("RepairPrice"), TextNode("Name"),
                     SliderNode("HP", {kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a})});
    }
    static json RowRefs(int i) {
        const std::string p = "UI/Garage/Shop/Row" + std::to_string(i);
        return {{"content", JRef(p)},
                {"buyButton", JRef(p + "/Buy", "Button")},
                {"repairButton", JRef(p + "/Repair", "Button")},
                {"detachButton", JRef(p + "/Detach", "Button")},
                {"price", JRef(p + "/Price", "Text")},
                {"repairPrice", JRef(p + "/RepairPrice", "Text")},
                {"name", JRef(p + "/Name", "Text")},
                {"hp", JRef(p + "/HP", "Slider")}};
    }

    void WriteContent() {
        json quality = json::array();
        // Six levels, so that the mobile indices 3, 4 and 5 in the settings below point at Low2,
        // Medium2 and High2, apart from the first three.
        for (const char* q : {"Low", "Medium", "High", "Low2", "Medium2", "High2"}) quality.push_back({{"name", q}});
        files.Write("project.json", json({{"scenes", {"Menu", "Level", "Arena"}},
                                          {"layers", {"Default", "Player", "Enemy", "Weapon"}},
                                          {"quality", {{"levels", quality}, {"default", 0}}}})
                                        .dump());
        files.Write("resources/QV_Settings.json",
                    R"({"class": "QV_Settings", "timeScale": 1,
                        "mobileQualityOptions": {"lowIndex": 3, "medIndex": 4, "highIndex": 5}})");
        json waves = json::array();
        // Only the fifth wave (index 4) plays in Arena, so a test can tell that the chosen wave
        // decides the scene. The points differ for each wave: 100 + 50 * 1 = 150 for the first,
        // 100 + 50 * 25 = 1350 for the last.
        for (int w = 0; w < kWaves; ++w)
            waves.push_back({{"sceneName", w == 4 ? "Arena" : "Level"}, {"waveCompletedPoints", 100 + 50 * (w + 1)}});
        files.Write("resources/QV_Waves.json", json({{"class", "QV_Waves"}, {"wave", waves}}).dump());
        // The order gives the car indices: Scout 0, Tank 1, Bike 2. The Bike has a price and is
        // unlocked all the same, which keeps that flag apart from being free. Each template name
        // must match a file written below.
        files.Write("resources/QV_PlayerVehicles.json", R"({"class": "QV_PlayerVehicles", "playerVehicles": [
            {"vehicle": {"template": "Scout", "component": "QV_PlayerManager"}, "price": 0},
            {"vehicle": {"template": "Tank", "component": "QV_PlayerManager"}, "price": 1500},
            {"vehicle": {"template": "Bike", "component": "QV_PlayerManager"}, "price": 2000, "unlocked": true}]})");

        files.Write("templates/Blade.json", Node("Blade", {{{"type", "QV_Weapon"}}}).dump());
        // The three cars differ in each of HP, armor and damage, so any one stat is enough to tell
        // which car is on show.
        files.Write(
            "templates/Scout.json",
            Car("Scout", 150, 40, 60, {Weapon("Scout", "Spikes", 1000, "Front"), Weapon("Scout", "Saws", 1500, "Side")})
                .dump());
        json tankWeapons = json::array();
        // Prices run from 500 for Gun0 to 900 for Gun4, so a price also tells which row it belongs
        // to.
        for (int i = 0; i < kRows; ++i) tankWeapons.push_back(Weapon("Tank", "Gun" + std::to_string(i), 500 + 100 * i));
        files.Write("templates/Tank.json", Car("Tank", 80, 80, 50, tankWeapons).dump());
        files.Write("templates/Bike.json", Car("Bike", 30, 10, 20, json::array()).dump());

        files.Write("scenes/Level.json", R"({"objects": []})");
        // The one object in Arena sets it apart from the empty Level once a wave has loaded.
        files.Write("scenes/Arena.json", R"({"objects": [{"name": "ArenaFloor"}]})");
        files.Write("scenes/Menu.json", MenuScene().dump());
    }

    static json MenuScene() {
        json rows = json::array(), rowRefs = json::array();
        // Rows and their references are made in the same pass, so entry i of weaponButtons is
        // always the object Row i.
        for (int i = 0; i < kRows; ++i) {
            rows.push_back(ShopRow(i));
            rowRefs.push_back(RowRefs(i));
        }
        // The manager sits on the Menu object but refers to objects under UI, so its paths start
        // at the scene root and have to match the tree returned at the end.
        json manager = {{"type", "QV_MainMenuManager"},
                        {"hpSlider", JRef("UI/Garage/HP", "Slider")},
                        {"armorSlider", JRef("UI/Garage/Armor", "Slider")},
                        {"attackSlider", JRef("UI/Garage/Attack", "Slider")},
                        {"vehicleSelectMenu", JRef("UI/Garage")},
                        {"sceneSelectMenu", JRef("UI/Waves")},
                        {"creditsMenu", JRef("UI/Credits")},
                        {"optionsMenu", JRef("UI/Options")},
                        {"loadingMenu", JRef("UI/Loading")},
                        {"currencyText", JRef("UI/Garage/Coins", "Text")},
                        {"buyVehicleButton", JRef("UI/Garage/Buy", "Button")},
                        {"selectWaveButton", JRef("UI/Garage/SelectWave", "Button")},
                        {"nextWaveButton", JRef("UI/Garage/NextWave", "Button")},
                        {"weaponButtons", rowRefs},
                        {"waveButton",
                         {{"content", JRef("UI/Waves/Template")},
                          {"selectButton", JRef("UI/Waves/Template/Select", "Button")},
                          {"locked", JRef("UI/Waves/Template/Locked")},
                          {"star1", JRef("UI/Waves/Template/Star1")},
                          {"star2", JRef("UI/Waves/Template/Star2")},
                          {"star3", JRef("UI/Waves/Template/Star3")},
                          {"name", JRef("UI/Waves/Template/Name", "Text")},
                          {"lines", {JRef("UI/Waves/Line0"), JRef("UI/Waves/Line1"), JRef("UI/Waves/Line2")}}}},
                        {"loadingBar", JRef("UI/Loading/Bar", "Slider")},
                        {"spawnPoint", JRef("Menu/SpawnPoint")}};
        json options = {{"type", "QV_Options"},
                        {"low", JRef("UI/Options/Low", "Image")},
                        {"med", JRef("UI/Options/Medium", "Image")},
                        {"high", JRef("UI/Options/High", "Image")},
                        {"masterVolume", JRef("UI/Options/Volume", "Slider")}};
        json info = {{"type", "QV_UIInfo"},
                     {"root", JRef("UI/Info/Toast", "CanvasGroup")},
                     {"title", JRef("UI/Info/Toast/Title", "Text")},
                     {"description", JRef("UI/Info/Toast/Description", "Text")}};
        json spawn = Node("SpawnPoint");
        // Away from the origin and turned by 90 degrees, so a car that ignored the spawn point
        // would be noticed.
        spawn["position"] = {4, 0, -2};
        spawn["rotation"] = {0, 90, 0};
        // Lists with a single element are written with json::array, because braces around one json
        // value may be taken as a copy of that value instead of an array. Waves, Credits, Options
        // and Loading start hidden, and so does Star3 inside the wave template. The volume slider
        // is wired to SetMasterVolume on the Options object and passes itself as the argument, so
        // moving it goes through the same event path as a player's drag.
        return {{"objects",
                 {Node("Menu", json::array({manager}), json::array({spawn})),
                  Node("UI", {{{"type", "Canvas"}}},
                       {Node("Garage", json::array(),
                             {SliderNode("HP"), SliderNode("Armor"), SliderNode("Attack"), TextNode("Coins"),
                              ButtonNode("Buy", true), ButtonNode("SelectWave", true), ButtonNode("NextWave", true),
                              Node("Shop", json::array(), rows)}),
                        Node("Waves", json::array(),
                             {Node("Line0"), Node("Line1"), Node("Line2"),
                              Node("Template", json::array(),
                                   {ButtonNode("Select"), Node("Locked"), Node("Star1"), Node("Star2"),
                                    Node("Star3", json::array(), json::array(), false), TextNode("Name")})},
                             false),
                        Node("Credits", json::array(), json::array(), false),
                        Node("Options", json::array({options}),
                             {Node("Low", {{{"type", "Image"}}}), Node("Medium", {{{"type", "Image"}}}),
                              Node("High", {{{"type", "Image"}}}),
                              Node("Volume", {{{"type", "Slider"},
                                               {"onValueChanged",
                                                {{{"target", JRef("UI/Options")},
                                                  {"component", "QV_Options"},
                                                  {"operation", "SetMasterVolume"},
                                                  {"arg", JRef("UI/Options/Volume", "Slider")}}}}}})},
                             false),
                        Node("Loading", json::array(), json::array({SliderNode("Bar")}), false),
                        Node("Info", json::array({info}),
                             json::array({Node("Toast", {{{"type", "CanvasGroup"}}},
                                   {TextNode("Title"), TextNode("Description")})}))})}}};
    }
};

}  // namespace cw::test
