#include "game/menu/QV_MainMenuManager.h"

#include <algorithm>

#include "game/data/QV_API.h"
#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_UIInfo.h"
#include "game/weapons/QV_Weapons.h"
#include "platform/audio/AudioListener.h"
#include "platform/content/Instantiate.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"

namespace cw {

namespace {

// A T on the object or on its first active descendant, depth-first. Whether the panel above is
// open does not matter: the wave list is built while its panel is still closed.
template <class T>
T* FirstIn(SceneObject& obj) {
    if (T* c = obj.GetComponent<T>()) return c;
    for (Transform* child : obj.transform().children()) {
        SceneObject& o = child->gameObject();
        if (!o.activeSelf()) continue;
        if (T* c = FirstIn<T>(o)) return c;
    }
    return nullptr;
}

Text* LabelOf(SceneObject& obj) { return FirstIn<Text>(obj); }

void SetObjectActive(Button* button, bool active) {
    if (button) button->gameObject().SetActive(active);
}

std::string OwnershipKey(const QV_PlayerVehicles::SelectablePlayerVehicles& entry) {
    return entry.vehicle->gameObject().name + "Owned";
}

}  // namespace

void QV_MainMenuManager::WeaponButton::Reflect(TypeBuilder<WeaponButton>& t) {
    // orgColor is captured at run time, never authored.
    t.Field("content", &WeaponButton::content)
        .Field("buyButton", &WeaponButton::buyButton)
        .Field("repairButton", &WeaponButton::repairButton)
        .Field("detachButton", &WeaponButton::detachButton)
        .Field("price", &WeaponButton::price)
        .Field("repairPrice", &WeaponButton::repairPrice)
        .Field("name", &WeaponButton::name)
        .Field("hp", &WeaponButton::hp);
}

void QV_MainMenuManager::WaveButton::Reflect(TypeBuilder<WaveButton>& t) {
    t.Field("content", &WaveButton::content)
        .Field("selectButton", &WaveButton::selectButton)
        .Field("locked", &WaveButton::locked)
        .Field("star1", &WaveButton::star1)
        .Field("star2", &WaveButton::star2)
        .Field("star3", &WaveButton::star3)
        .Field("name", &WaveButton::name)
        .Field("lines", &WaveButton::lines);
}

void QV_MainMenuManager::Reflect(TypeBuilder<QV_MainMenuManager>& t) {
    t.Field("hpSlider", &QV_MainMenuManager::hpSlider)
        .Field("armorSlider", &QV_MainMenuManager::armorSlider)
        .Field("attackSlider", &QV_MainMenuManager::attackSlider)
        .Field("vehicleSelectMenu", &QV_MainMenuManager::vehicleSelectMenu)
        .Field("sceneSelectMenu", &QV_MainMenuManager::sceneSelectMenu)
        .Field("creditsMenu", &QV_MainMenuManager::creditsMenu)
        .Field("optionsMenu", &QV_MainMenuManager::optionsMenu)
        .Field("loadingMenu", &QV_MainMenuManager::loadingMenu)
        .Field("currencyText", &QV_MainMenuManager::currencyText)
        .Field("buyVehicleButton", &QV_MainMenuManager::buyVehicleButton)
        .Field("selectWaveButton", &QV_MainMenuManager::selectWaveButton)
        .Field("nextWaveButton", &QV_MainMenuManager::nextWaveButton)
        .Field("weaponButtons", &QV_MainMenuManager::weaponButtons)
        .Field("waveButton", &QV_MainMenuManager::waveButton)
        .Field("loadingBar", &QV_MainMenuManager::loadingBar)
        .Field("spawnPoint", &QV_MainMenuManager::spawnPoint)
        .Op("SpawnPlayer", &QV_MainMenuManager::SpawnPlayer)
        .Op("SelectPrevious", &QV_MainMenuManager::SelectPrevious)
        .Op("SelectNext", &QV_MainMenuManager::SelectNext)
        .Op("SelectVehicle", &QV_MainMenuManager::SelectVehicle)
        .Op("BuyVehicle", &QV_MainMenuManager::BuyVehicle)
        .Op("OpenMenu", &QV_MainMenuManager::OpenMenu)
        .Op("DeleteAll", &QV_MainMenuManager::DeleteAll)
        .Op("AddCoins", &QV_MainMenuManager::AddCoins)
        .Op("Quit", &QV_MainMenuManager::Quit)
        .Op("AssignButtons", &QV_MainMenuManager::AssignButtons)
        .Op("CheckButtons", &QV_MainMenuManager::CheckButtons)
        .Op("BuyWeapon", &QV_MainMenuManager::BuyWeapon)
        .Op("RepairWeapon", &QV_MainMenuManager::RepairWeapon)
        .Op("DetachWeapon", &QV_MainMenuManager::DetachWeapon)
        .Op("SelectWave", &QV_MainMenuManager::SelectWave)
        .Op("OpenNextWave", &QV_MainMenuManager::OpenNextWave)
        .Op("UnlockAllLevels", &QV_MainMenuManager::UnlockAllLevels);
}

CW_REGISTER_COMPONENT(QV_MainMenuManager)

QV_MainMenuManager* QV_MainMenuManager::Instance() {
    if (instance) return instance.get();
    instance = Ref<QV_MainMenuManager>(FindFirstObjectOfType<QV_MainMenuManager>());
    return instance.get();
}

QV_PlayerManager* QV_MainMenuManager::shownVehicle() const { return playerVehicle.get(); }

// ---- lifecycle ----

// A pause never survives a scene change: the menu restores time and sound as it comes up.
void QV_MainMenuManager::Awake() {
    if (QV_Settings* settings = QV_Settings::Instance()) Time::SetTimeScale(settings->timeScale);
    AudioListener::SetPause(false);
    AudioListener::SetVolume(Prefs::GetFloat("MasterVolume", 1));
    selectedPlayerVehicleIndex = Prefs::GetInt("SelectedPlayerVehicleIndex", 0);
}

void QV_MainMenuManager::Start() {
    CreateVehicles();
    SpawnPlayer();
}

void QV_MainMenuManager::Update() {
    if (currencyText) currencyText->text = std::to_string(QV_API::GetCurrency());
    if (async && !async->isDone() && loadingBar) loadingBar->SetValue(async->progress());
}

// ---- garage ----

// Every car stands at the spawn point, hidden; the refresh shows one.
void QV_MainMenuManager::CreateVehicles() {
    QV_PlayerVehicles* catalogue = QV_PlayerVehicles::Instance();
    if (!catalogue) return;
    const Vec3 position = spawnPoint ? spawnPoint->position() : Vec3(0);
    const Quat rotation = spawnPoint ? spawnPoint->rotation() : Quat(1, 0, 0, 0);
    for (auto& entry : catalogue->playerVehicles) {
        VehicleController* templ = entry.vehicle ? entry.vehicle->GetComponent<VehicleController>() : nullptr;
        if (!templ) {
            Log::Error("QV_MainMenuManager: a vehicle catalogue entry has no car template with a VehicleController");
            instantiatedPlayerVehicles.emplace_back(nullptr);
            continue;
        }
        VehicleController* car = SpawnVehicle(*templ, position, rotation, true, false, false);
        if (!car) {
            instantiatedPlayerVehicles.emplace_back(nullptr);
            continue;
        }
        car->gameObject().SetActive(false);
        car->lowBeamHeadLightsOn = true;
        instantiatedPlayerVehicles.emplace_back(&car->gameObject());
    }
}

void QV_MainMenuManager::SpawnPlayer() {
    QV_PlayerVehicles* catalogue = QV_PlayerVehicles::Instance();
    const int count = catalogue ? static_cast<int>(catalogue->playerVehicles.size()) : 0;
    if (selectedPlayerVehicleIndex < 0 || selectedPlayerVehicleIndex >= count ||
        selectedPlayerVehicleIndex >= static_cast<int>(instantiatedPlayerVehicles.size())) {
        // A stale stored index (the catalogue shrank) would read past the catalogue.
        Log::Error("QV_MainMenuManager: no car with index " + std::to_string(selectedPlayerVehicleIndex) +
                   " in the vehicle catalogue; showing the first");
        selectedPlayerVehicleIndex = 0;
        if (count == 0 || instantiatedPlayerVehicles.empty()) return;
    }
    const auto& entry = catalogue->playerVehicles[selectedPlayerVehicleIndex];

    if (entry.vehicle) {
        if (entry.price <= 0 || entry.unlocked) Prefs::SetInt(OwnershipKey(entry), 1);
        const bool owned = Prefs::GetInt(OwnershipKey(entry), 0) == 1;
        if (owned) {
            if (buyVehicleButton && buyVehicleButton->gameObject().activeSelf())
                if (Text* label = LabelOf(buyVehicleButton->gameObject())) label->text.clear();
            SetObjectActive(buyVehicleButton, false);
            if (selectWaveButton) selectWaveButton->interactable = true;
            SetObjectActive(nextWaveButton, true);
        } else {
            if (selectWaveButton) selectWaveButton->interactable = false;
            SetObjectActive(buyVehicleButton, true);
            SetObjectActive(nextWaveButton, false);
            if (buyVehicleButton)
                if (Text* label = LabelOf(buyVehicleButton->gameObject()))
                    label->text = "BUY FOR\n" + std::to_string(entry.price);
        }
    }

    for (auto& car : instantiatedPlayerVehicles)
        if (car) car->SetActive(false);
    SceneObject* shown = instantiatedPlayerVehicles[selectedPlayerVehicleIndex].get();
    if (shown) shown->SetActive(true);

    playerVehicle = Ref<QV_PlayerManager>(shown ? shown->GetComponent<QV_PlayerManager>() : nullptr);
    SetActivePlayerVehicle(shown ? shown->GetComponent<VehicleController>() : nullptr);

    AssignButtons();
    StartRoutine(CheckSliders());
    CheckButtons();
}

void QV_MainMenuManager::SelectPrevious() {
    const int count =
        QV_PlayerVehicles::Instance() ? static_cast<int>(QV_PlayerVehicles::Instance()->playerVehicles.size()) : 0;
    if (selectedPlayerVehicleIndex <= 0)
        selectedPlayerVehicleIndex = count - 1;
    else
        --selectedPlayerVehicleIndex;
    SpawnPlayer();
}

void QV_MainMenuManager::SelectNext() {
    const int count =
        QV_PlayerVehicles::Instance() ? static_cast<int>(QV_PlayerVehicles::Instance()->playerVehicles.size()) : 0;
    if (selectedPlayerVehicleIndex < count - 1)
        ++selectedPlayerVehicleIndex;
    else
        selectedPlayerVehicleIndex = 0;
    SpawnPlayer();
}

void QV_MainMenuManager::SelectVehicle() { Prefs::SetInt("SelectedPlayerVehicleIndex", selectedPlayerVehicleIndex); }

void QV_MainMenuManager::BuyVehicle() {
    QV_PlayerVehicles* catalogue = QV_PlayerVehicles::Instance();
    if (!catalogue || selectedPlayerVehicleIndex < 0 ||
        selectedPlayerVehicleIndex >= static_cast<int>(catalogue->playerVehicles.size()))
        return;
    const auto& entry = catalogue->playerVehicles[selectedPlayerVehicleIndex];
    if (QV_API::GetCurrency() >= entry.price) {
        Prefs::Batch([&] {  // the coins and the car are saved together or not at all
            QV_API::ConsumeCurrency(entry.price);
            if (entry.vehicle) Prefs::SetInt(OwnershipKey(entry), 1);
        });
        ShowInfo("New Vehicle Purchased", "You have purchased this vehicle!");
        SpawnPlayer();
    } else {
        ShowInfo("Not Enough Coins", "You have to earn " + std::to_string(entry.price - QV_API::GetCurrency()) +
                                         " more coins to buy this vehicle!");
    }
}

// Pressing a panel's button again closes it; opening one closes the others.
void QV_MainMenuManager::OpenMenu(SceneObject* activeMenu) {
    if (activeMenu && activeMenu->activeInHierarchy()) {
        activeMenu->SetActive(false);
        return;
    }
    for (SceneObject* panel : {sceneSelectMenu.get(), creditsMenu.get(), optionsMenu.get(), loadingMenu.get()})
        if (panel) panel->SetActive(false);
    if (activeMenu) activeMenu->SetActive(true);
}

// Each refresh starts one; they are not stopped, so quick browsing moves the sliders faster for a while.
Routine QV_MainMenuManager::CheckSliders() {
    float elapsed = 0;
    do {
        elapsed += Time::deltaTime();
        const float t = std::clamp(Time::deltaTime() * SliderSpeed, 0.0f, 1.0f);
        if (QV_PlayerManager* car = playerVehicle.get()) {
            const std::pair<Slider*, float> pairs[] = {
                {hpSlider.get(), car->hp}, {armorSlider.get(), car->armor}, {attackSlider.get(), car->damage}};
            for (auto [slider, stat] : pairs) {
                if (!slider) continue;
                const float target = std::clamp(stat / 100.0f, 0.0f, 1.0f);
                const float previous = slider->value();
                slider->SetValue(previous + (target - previous) * t);
            }
        }
        co_await NextFrame();
    } while (elapsed < SliderSeconds);
}

// The racks save their wear when disabled: the cars are hidden first, so that leaving the scene
// cannot write the shown car's wear back into the emptied store.
void QV_MainMenuManager::DeleteAll() {
    Prefs::Batch([&] {
        for (auto& car : instantiatedPlayerVehicles)
            if (car) car->SetActive(false);
        Prefs::DeleteAll();
    });
    SceneManager& scenes = Engine::Get().scenes();
    scenes.LoadScene(scenes.ActiveSceneBuildIndex());
}

void QV_MainMenuManager::AddCoins(int amount) { QV_API::AddCurrency(amount); }

void QV_MainMenuManager::Quit() { Engine::Get().RequestQuit(); }

void QV_MainMenuManager::ShowInfo(const std::string& title, const std::string& description) const {
    if (QV_UIInfo* info = QV_UIInfo::Instance())
        info->Show(title, description);
    else
        Log::Error("QV_MainMenuManager: no QV_UIInfo in the scene to show \"" + title + "\"");
}

// ---- weapon shop ----

QV_Weapons* QV_MainMenuManager::ShownRack() const {
    return playerVehicle ? playerVehicle->GetComponent<QV_Weapons>() : nullptr;
}

std::string QV_MainMenuManager::WeaponKey(const std::string& weaponName) const {
    return playerVehicle ? playerVehicle->gameObject().name + "_" + weaponName : "_" + weaponName;
}

void QV_MainMenuManager::AssignButtons() {
    QV_Weapons* rack = ShownRack();
    const size_t types = rack ? rack->weapons.size() : 0;
    if (types > weaponButtons.size())
        Log::Error("QV_MainMenuManager: the shown car has " + std::to_string(types) +
                   " weapon types but the shop has " + std::to_string(weaponButtons.size()) + " rows");
    const size_t rows = std::min(types, weaponButtons.size());

    for (auto& row : weaponButtons)
        if (row.content) row.content->SetActive(false);
    for (size_t i = 0; i < rows; ++i)
        if (weaponButtons[i].content) weaponButtons[i].content->SetActive(true);

    const Ref<QV_MainMenuManager> self(this);
    for (size_t i = 0; i < rows; ++i) {
        WeaponButton& row = weaponButtons[i];
        if (!row.content || !row.content->activeInHierarchy()) continue;
        const std::string name = rack->weapons[i].weaponName;
        // Only the listeners added here are cleared; designer calls from the scene stay.
        if (row.buyButton) {
            row.buyButton->onClick.RemoveAllListeners();
            row.buyButton->onClick.AddListener([self, name] {
                if (self) self->BuyWeapon(name);
            });
        }
        if (row.repairButton) {
            row.repairButton->onClick.RemoveAllListeners();
            row.repairButton->onClick.AddListener([self, name] {
                if (self) self->RepairWeapon(name);
            });
        }
        if (row.detachButton) {
            row.detachButton->onClick.RemoveAllListeners();
            row.detachButton->onClick.AddListener([self, name] {
                if (self) self->DetachWeapon(name);
            });
        }
    }
    LabelNextWaveButton();
}

void QV_MainMenuManager::CheckButtons() {
    if (QV_Weapons* rack = ShownRack()) {
        RefreshWeaponRows(*rack);
        rack->CheckWeapons();
    }
    BuildWaveList();
}

void QV_MainMenuManager::RefreshWeaponRows(QV_Weapons& rack) {
    const size_t rows = std::min(rack.weapons.size(), weaponButtons.size());
    for (size_t i = 0; i < rows; ++i) {
        const QV_WeaponData& type = rack.weapons[i];
        WeaponButton& row = weaponButtons[i];
        const bool owned = Prefs::HasKey(WeaponKey(type.weaponName));

        SetObjectActive(row.buyButton, !owned);
        if (row.name) row.name->text = type.weaponName;
        if (row.price) row.price->text = "Buy " + type.weaponName + " For $" + std::to_string(type.weaponPrice);

        bool needsRepair = false;
        if (Slider* bar = row.hp.get()) {
            bar->SetMaxValue(type.weaponMaxHP);
            bar->SetValue(type.weaponMaxHP - type.weaponDamaged);
            if (UIImage* graphic = bar->graphic()) {
                if (row.orgColor == Color(0, 0, 0, 0)) row.orgColor = graphic->color;
                const float ratio =
                    bar->maxValue() != 0 ? std::clamp(bar->value() / bar->maxValue(), 0.0f, 1.0f) : 0.0f;
                graphic->color = Color::Lerp(Color(1, 0, 0, 1), row.orgColor, ratio);
            }
            needsRepair = bar->value() < bar->maxValue() / 3;
        }
        SetObjectActive(row.repairButton, needsRepair);
        SetObjectActive(row.detachButton, owned);
        if (row.repairPrice)
            row.repairPrice->text = "Repair " + type.weaponName + " For $" + std::to_string(type.RepairCost());
    }
}

void QV_MainMenuManager::BuyWeapon(const std::string& weaponName) {
    if (Prefs::HasKey(WeaponKey(weaponName))) return;  // a stale button of an owned weapon
    QV_Weapons* rack = ShownRack();
    if (!rack) return;
    const int balance = QV_API::GetCurrency();
    for (const QV_WeaponData& type : rack->weapons) {
        if (type.weaponName != weaponName) continue;
        if (balance >= type.weaponPrice) {
            Prefs::Batch([&] {
                QV_API::ConsumeCurrency(type.weaponPrice);
                Prefs::SetInt(WeaponKey(weaponName), 1);
            });
        } else {
            ShowInfo("Purchase Failed", "You have to earn " + std::to_string(type.weaponPrice - QV_API::GetCurrency()) +
                                            " more coins to buy this weapon!");
        }
    }
    CheckButtons();
}

void QV_MainMenuManager::RepairWeapon(const std::string& weaponName) {
    if (QV_Weapons* rack = ShownRack())
        for (QV_WeaponData& type : rack->weapons)
            if (type.weaponName == weaponName)
                Prefs::Batch([&] {  // the wear is saved with the payment, not only when the rack is hidden
                    type.Repair();
                    rack->SaveStats();
                });
    CheckButtons();
}

// No refund; the wear stays with the weapon type.
void QV_MainMenuManager::DetachWeapon(const std::string& weaponName) {
    if (QV_Weapons* rack = ShownRack()) rack->DetachWeapon(weaponName);
    CheckButtons();
}

// ---- wave selection ----

// Progress changes only in levels and through commands that reload the menu, so the list built
// at the first refresh stays right for the life of the menu.
void QV_MainMenuManager::BuildWaveList() {
    if (waveListBuilt) return;
    waveListBuilt = true;
    SceneObject* templ = waveButton.content.get();
    if (!templ) return;
    QV_Waves* waves = QV_Waves::Instance();
    const int count = waves ? static_cast<int>(waves->wave.size()) : 0;
    const Ref<QV_MainMenuManager> self(this);
    size_t line = 0;
    for (int w = 0; w < count; ++w) {
        const int next = QV_API::GetNextWave();
        if (waveButton.name) waveButton.name->text = "Wave " + std::to_string(w + 1);
        if (waveButton.locked) waveButton.locked->SetActive(w > next);
        SetObjectActive(waveButton.selectButton, w <= next);

        Transform* parent = nullptr;
        if (!waveButton.lines.empty()) {
            if (line >= waveButton.lines.size()) {
                Log::Error("QV_MainMenuManager: the wave list has " + std::to_string(waveButton.lines.size()) +
                           " lines, too few for " + std::to_string(count) + " waves");
                line = waveButton.lines.size() - 1;
            }
            parent = waveButton.lines[line].get();
        }
        SceneObject* copy = Instantiate(*templ, templ->transform().position(), templ->transform().rotation(), parent);
        if (Button* select = FirstIn<Button>(*copy))
            select->onClick.AddListener([self, w] {
                if (self) self->SelectWave(w);
            });
        if ((w + 1) % WavesPerLine == 0) ++line;
    }
    templ->SetActive(false);
}

void QV_MainMenuManager::LabelNextWaveButton() {
    if (!nextWaveButton || !nextWaveButton->gameObject().activeSelf()) return;
    if (Text* label = LabelOf(nextWaveButton->gameObject()))
        label->text = "Play\nWave " + std::to_string(QV_API::GetNextWave() + 1);
}

void QV_MainMenuManager::SelectWave(int wave) {
    Log::Debug("Selected Wave " + std::to_string(wave));
    QV_Waves* waves = QV_Waves::Instance();
    if (!waves || wave < 0 || wave >= static_cast<int>(waves->wave.size())) {
        Log::Error("QV_MainMenuManager: SelectWave(" + std::to_string(wave) + "): no such wave in the wave catalogue");
        return;
    }
    OpenMenu(loadingMenu.get());
    QV_API::SetWave(wave);
    LoadWave(wave);
}

void QV_MainMenuManager::OpenNextWave() {
    OpenMenu(loadingMenu.get());
    QV_Waves* waves = QV_Waves::Instance();
    const int count = waves ? static_cast<int>(waves->wave.size()) : 0;
    if (count == 0) {
        Log::Error("QV_MainMenuManager: OpenNextWave: the wave catalogue is empty");
        return;
    }
    const int w = std::clamp(QV_API::GetNextWave(), 0, count - 1);
    QV_API::SetWave(w);
    LoadWave(w);
}

void QV_MainMenuManager::LoadWave(int wave) {
    async = Engine::Get().scenes().LoadSceneAsync(QV_Waves::Instance()->wave[wave].sceneName);
}

void QV_MainMenuManager::UnlockAllLevels() {
    QV_Waves* waves = QV_Waves::Instance();
    const int count = waves ? static_cast<int>(waves->wave.size()) : 0;
    for (int w = 0; w < count; ++w) QV_API::ClearedWave(w);
    SceneManager& scenes = Engine::Get().scenes();
    scenes.LoadScene(scenes.ActiveSceneBuildIndex());
}

}  // namespace cw
