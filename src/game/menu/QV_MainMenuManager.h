// The garage of the main menu: the operations its buttons call. The stand of cars, the weapon
// shop's rows, the wave list and the level load are plain classes it delegates to; this class
// holds the designer-set fields and runs the garage refresh that ties them together.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/menu/QV_LevelLoader.h"
#include "game/menu/QV_PressGuard.h"
#include "game/menu/QV_Showroom.h"
#include "game/menu/QV_WaveList.h"
#include "game/menu/QV_WeaponShop.h"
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
    using WeaponButton = QV_WeaponShop::WeaponButton;
    using WaveButton = QV_WaveList::WaveButton;

    static constexpr float SliderSeconds = 5;  // how long one refresh animates the stat sliders
    static constexpr float SliderSpeed = 3;    // share of the remaining way per second

    static inline Ref<QV_MainMenuManager> instance;
    static QV_MainMenuManager* Instance();

    std::vector<Ref<SceneObject>> instantiatedPlayerVehicles;
    int selectedPlayerVehicleIndex = 0;
    Ref<Slider> hpSlider;
    Ref<Slider> armorSlider;
    Ref<Slider> attackSlider;
    // The shown car's stats in numbers beside the sliders, which fill at 100 and so cannot tell
    // apart the cars above it.
    Ref<Text> hpValue;
    Ref<Text> armorValue;
    Ref<Text> attackValue;
    Ref<SceneObject> vehicleSelectMenu;
    Ref<SceneObject> sceneSelectMenu;
    Ref<SceneObject> creditsMenu;
    Ref<SceneObject> optionsMenu;
    Ref<SceneObject> loadingMenu;
    Ref<SceneObject> developerMenu;  // shown only when the game runs with --developer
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
    const std::shared_ptr<AsyncOperation>& loading() const { return loader.operation(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<QV_MainMenuManager>& t);

private:
    const QV_Showroom::Entry* ShownEntry() const;
    QV_Weapons* ShownRack() const;
    void ShowOwnership(const QV_Showroom::Entry& entry);
    void ShowStats();
    bool MayStartWithTheCar();
    void LoadWave(int wave);
    void WatchButtons();
    void ShowInfo(const std::string& title, const std::string& description) const;

    Ref<QV_PlayerManager> playerVehicle;
    QV_Showroom showroom{instantiatedPlayerVehicles};
    QV_WeaponShop shop{weaponButtons};
    QV_WaveList waveList{waveButton};
    QV_LevelLoader loader;
    QV_PressGuard pressGuard;
};

}  // namespace cw
