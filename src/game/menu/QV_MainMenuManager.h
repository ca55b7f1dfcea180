// The garage of the main menu: spawns every catalogue car once and shows one at a time, buys and
// selects cars, animates the stat sliders, runs the weapon shop's rows and the wave list, loads the
// chosen wave's level behind a progress bar, and offers the maintenance commands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace cw {

class AsyncOperation;
class Button;
class QV_PlayerManager;
class QV_Weapons;
class Slider;
class Text;
class Transform;

class QV_MainMenuManager : public Component {
public:
    // One row of the weapon shop; row i serves weapon type i of the shown car's rack.
    struct WeaponButton {
        Ref<SceneObject> content;
        Ref<Button> buyButton;
        Ref<Button> repairButton;
        Ref<Button> detachButton;
        Ref<Text> price;
        Ref<Text> repairPrice;
        Ref<Text> name;
        Ref<Slider> hp;
        Color orgColor{0, 0, 0, 0};  // the durability bar's own colour, captured at the first refresh

        static void Reflect(TypeBuilder<WeaponButton>& t);
    };

    // The wave list's template and the lines its copies go under, ten to a line.
    struct WaveButton {
        Ref<SceneObject> content;
        Ref<Button> selectButton;
        Ref<SceneObject> locked;
        Ref<SceneObject> star1;
        Ref<SceneObject> star2;
        Ref<SceneObject> star3;
        Ref<Text> name;
        std::vector<Ref<Transform>> lines;

        static void Reflect(TypeBuilder<WaveButton>& t);
    };

    static constexpr float SliderSeconds = 5;  // how long one refresh animates the stat sliders
    static constexpr float SliderSpeed = 3;    // share of the remaining way per second
    static constexpr int WavesPerLine = 10;

    static inline Ref<QV_MainMenuManager> instance;
    static QV_MainMenuManager* Instance();

    std::vector<Ref<SceneObject>> instantiatedPlayerVehicles;
    int selectedPlayerVehicleIndex = 0;
    Ref<Slider> hpSlider;
    Ref<Slider> armorSlider;
    Ref<Slider> attackSlider;
    Ref<SceneObject> vehicleSelectMenu;
    Ref<SceneObject> sceneSelectMenu;
    Ref<SceneObject> creditsMenu;
    Ref<SceneObject> optionsMenu;
    Ref<SceneObject> loadingMenu;
    Ref<Text> currencyText;
    Ref<Button> buyVehicleButton;
    Ref<Button> selectWaveButton;
    Ref<Button> nextWaveButton;
    std::vector<WeaponButton> weaponButtons;
    WaveButton waveButton;
    Ref<Slider> loadingBar;
    Ref<Transform> spawnPoint;

    // Garage.
    void SpawnPlayer();
    void SelectPrevious();
    void SelectNext();
    void SelectVehicle();
    void BuyVehicle();
    void OpenMenu(SceneObject* activeMenu);
    Routine CheckSliders();
    void DeleteAll();
    void AddCoins(int amount);
    void Quit();

    // Weapon shop.
    void AssignButtons();
    void CheckButtons();
    void BuyWeapon(const std::string& weaponName);
    void RepairWeapon(const std::string& weaponName);
    void DetachWeapon(const std::string& weaponName);

    // Wave selection.
    void SelectWave(int wave);
    void OpenNextWave();
    void UnlockAllLevels();

    // The shown car's player state and the level load in flight (for tests, the bot and tools).
    QV_PlayerManager* shownVehicle() const;
    const std::shared_ptr<AsyncOperation>& loading() const { return async; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<QV_MainMenuManager>& t);

private:
    void CreateVehicles();
    QV_Weapons* ShownRack() const;
    std::string WeaponKey(const std::string& weaponName) const;
    void RefreshWeaponRows(QV_Weapons& rack);
    void BuildWaveList();
    void LabelNextWaveButton();
    void LoadWave(int wave);
    void ShowInfo(const std::string& title, const std::string& description) const;

    Ref<QV_PlayerManager> playerVehicle;
    std::shared_ptr<AsyncOperation> async;
    bool waveListBuilt = false;
};

}  // namespace cw
