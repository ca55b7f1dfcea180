/*
 * Runs the garage: browsing and buying cars, fitting weapons and starting a wave's scene. Awake()
 * reads the stored car index, and Start() creates the cars before SpawnPlayer(), the refresh that
 * browsing and buying a car repeat. A refresh calls WatchButtons() before it changes buttons and
 * ends with CheckButtons(), which arms the press guard; the weapon operations keep the same order.
 * selectedPlayerVehicleIndex is the car on show, and SelectVehicle() is what saves it for the
 * levels.
 */
#include "game/menu/QV_MainMenuManager.h"

#include <algorithm>

#include "game/data/QV_API.h"
#include "game/data/QV_Keys.h"
#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_UIInfo.h"
#include "game/menu/QV_MenuLookup.h"
#include "game/menu/QV_Options.h"
#include "game/weapons/QV_Weapons.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Instantiate.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cw {

namespace {

// Switches the button's whole object on or off, unlike the interactable flag, which leaves it
// visible. An unset button is skipped.
void SetObjectActive(Button* button, bool active) {
    if (button) button->gameObject().SetActive(active);
}

// A missing catalogue counts as empty, so range checks against this size reject every index before
// anything is dereferenced.
int CatalogueSize() {
    QV_PlayerVehicles* catalogue = QV_PlayerVehicles::Instance();
    return catalogue ? static_cast<int>(catalogue->playerVehicles.size()) : 0;
}

// LoadWave() depends on this count: it uses the wave catalogue without a null check, after its
// callers have turned away a count of zero.
int WaveCount() {
    QV_Waves* waves = QV_Waves::Instance();
    return waves ? static_cast<int>(waves->wave.size()) : 0;
}

}  // namespace

// Searches only while the cached reference is empty. A search that finds nothing leaves it empty,
// so the next call searches again.
QV_MainMenuManager* QV_MainMenuManager::Instance() {
    if (instance) return instance.get();
    instance = Ref<QV_MainMenuManager>(FindFirstObjectOfType<QV_MainMenuManager>());
    return instance.get();
}

QV_PlayerManager* QV_MainMenuManager::shownVehicle() const { return playerVehicle.get(); }

// ---- lifecycle ----

// A pause never survives a scene change: the menu restores time and sound as it comes up.
void QV_MainMenuManager::Awake() {
    if (QV_Settings* settings = QV_Settings::Instance()) engine().timeState().SetTimeScale(settings->timeScale);
    const PrefStore& prefs = PrefStore::Of(engine());
    AudioSystem& audio = AudioSystem::Of(engine());
    audio.SetPaused(false);
    audio.SetListenerVolume(QV_Options::StoredMasterVolume(prefs));
    // The stored index is not checked against the catalogue here; SpawnPlayer() does that before
    // using it.
    selectedPlayerVehicleIndex = prefs.GetInt(QV_Keys::SelectedPlayerVehicleIndex, 0);
    if (developerMenu) developerMenu->SetActive(engine().config().developer);
}

void QV_MainMenuManager::Start() {
    // The cars come first because SpawnPlayer() returns without doing anything while
    // instantiatedPlayerVehicles is empty.
    showroom.CreateVehicles(spawnPoint.get());
    SpawnPlayer();
}

void QV_MainMenuManager::Update() {
    if (currencyText) currencyText->text = std::to_string(QV_API::GetCurrency());
    loader.ShowProgress(loadingBar.get());
    // The guard is armed in CheckButtons() on this same unscaled clock, so the two times can be
    // compared and the time scale has no effect on it.
    pressGuard.Release(engine().timeState().unscaledTime);
}

// ---- garage ----

const QV_Showroom::Entry* QV_MainMenuManager::ShownEntry() const {
    // Gives null without a catalogue or with an index out of range, so callers must test the
    // result. The pointer leads into the catalogue itself, not to a copy.
    QV_PlayerVehicles* catalogue = QV_PlayerVehicles::Instance();
    if (!catalogue || selectedPlayerVehicleIndex < 0 || selectedPlayerVehicleIndex >= CatalogueSize()) return nullptr;
    return &catalogue->playerVehicles[selectedPlayerVehicleIndex];
}

// Brings the whole garage in line with the selected index. MarkOwnedIfFree() runs before
// ShowOwnership(), which asks whether the car is owned. playerVehicle is set before the stats, the
// shop and the sliders are handled, because they all reach the car through it.
void QV_MainMenuManager::SpawnPlayer() {
    QV_PlayerVehicles* catalogue = QV_PlayerVehicles::Instance();
    if (!catalogue || catalogue->playerVehicles.empty() || instantiatedPlayerVehicles.empty()) return;
    // The corrected index is written back, so that later browsing and buying act on the car that
    // is shown.
    selectedPlayerVehicleIndex = catalogue->IndexOrFirst(selectedPlayerVehicleIndex, "QV_MainMenuManager");
    const auto& entry = catalogue->playerVehicles[selectedPlayerVehicleIndex];

    WatchButtons();
    QV_Showroom::MarkOwnedIfFree(PrefStore::Of(engine()), entry);
    if (entry.vehicle) ShowOwnership(entry);
    playerVehicle = Ref<QV_PlayerManager>(showroom.Show(engine(), selectedPlayerVehicleIndex));
    ShowStats();

    AssignButtons();
    StartRoutine(CheckSliders());
    CheckButtons();
}

// An owned car hides the buy button and enables wave selection; a car not owned does the reverse
// and shows its price. selectWaveButton is only made interactable or not, while the other two
// buttons appear and disappear. A price of 500 reads "BUY FOR" with 500 on the line below.
void QV_MainMenuManager::ShowOwnership(const QV_Showroom::Entry& entry) {
    if (QV_Showroom::IsOwned(PrefStore::Of(engine()), entry)) {
        if (buyVehicleButton && buyVehicleButton->gameObject().activeSelf())
            if (Text* label = FirstActiveIn<Text>(buyVehicleButton->gameObject())) label->text.clear();
        SetObjectActive(buyVehicleButton.get(), false);
        if (selectWaveButton) selectWaveButton->interactable = true;
        SetObjectActive(nextWaveButton.get(), true);
    } else {
        if (selectWaveButton) selectWaveButton->interactable = false;
        SetObjectActive(buyVehicleButton.get(), true);
        SetObjectActive(nextWaveButton.get(), false);
        if (buyVehicleButton)
            if (Text* label = FirstActiveIn<Text>(buyVehicleButton->gameObject()))
                label->text = "BUY FOR\n" + std::to_string(entry.price);
    }
}

// Whole numbers, as the car states them.
void QV_MainMenuManager::ShowStats() {
    // Without a car the labels are blanked instead of showing 0. The cast drops the fraction, so
    // 87.9 reads 87.
    QV_PlayerManager* car = playerVehicle.get();
    const std::pair<Text*, float> labels[] = {{hpValue.get(), car ? car->hp : 0},
                                              {armorValue.get(), car ? car->armor : 0},
                                              {attackValue.get(), car ? car->damage : 0}};
    for (auto [label, stat] : labels)
        if (label) label->text = car ? std::to_string(static_cast<int>(stat)) : "";
}

// Browsing closes the wave list, so that no wave can be picked beside a car that is not owned.
void QV_MainMenuManager::SelectPrevious() {
    if (sceneSelectMenu && sceneSelectMenu->activeSelf()) sceneSelectMenu->SetActive(false);
    // Steps back with wrap-around: with four cars, 0 goes to 3. An empty catalogue yields -1,
    // which SpawnPlayer() never uses because it returns first.
    if (selectedPlayerVehicleIndex <= 0)
        selectedPlayerVehicleIndex = CatalogueSize() - 1;
    else
        --selectedPlayerVehicleIndex;
    SpawnPlayer();
}

void QV_MainMenuManager::SelectNext() {
    if (sceneSelectMenu && sceneSelectMenu->activeSelf()) sceneSelectMenu->SetActive(false);
    // Steps forward with wrap-around: with four cars, 3 goes to 0. An empty catalogue also gives
    // 0.
    if (selectedPlayerVehicleIndex < CatalogueSize() - 1)
        ++selectedPlayerVehicleIndex;
    else
        selectedPlayerVehicleIndex = 0;
    SpawnPlayer();
}

// Only a car the player owns becomes the one the levels spawn.
void QV_MainMenuManager::SelectVehicle() {
    const QV_Showroom::Entry* entry = ShownEntry();
    if (!entry || !QV_Showroom::IsOwned(PrefStore::Of(engine()), *entry)) return;
    // Until this write, browsing changes only the car on show. Awake() reads this key when the
    // menu next comes up.
    PrefStore::Of(engine()).SetInt(QV_Keys::SelectedPlayerVehicleIndex, selectedPlayerVehicleIndex);
}

void QV_MainMenuManager::BuyVehicle() {
    const QV_Showroom::Entry* entry = ShownEntry();
    if (!entry) return;
    switch (QV_Showroom::BuyCar(PrefStore::Of(engine()), *entry)) {
        case QV_Showroom::Purchase::Bought:
            ShowInfo("New Vehicle Purchased", "You have purchased this vehicle!");
            SpawnPlayer();
            break;
        case QV_Showroom::Purchase::TooFewCoins:
            // The message states the missing part: a price of 500 with 320 coins asks for 180
            // more.
            ShowInfo("Not Enough Coins", "You have to earn " + std::to_string(entry->price - QV_API::GetCurrency()) +
                                             " more coins to buy this vehicle!");
            break;
        case QV_Showroom::Purchase::AlreadyOwned:
            break;  // a stale button: nothing to pay for
    }
}

// Pressing a panel's button again closes it; opening one closes the others.
void QV_MainMenuManager::OpenMenu(SceneObject* activeMenu) {
    // activeInHierarchy matters here: a panel that is switched on beneath a closed parent cannot
    // be seen, so it goes on to be opened instead of closed.
    if (activeMenu && activeMenu->activeInHierarchy()) {
        activeMenu->SetActive(false);
        return;
    }
    // Only these four exclude one another; vehicleSelectMenu and developerMenu keep their state. A
    // null activeMenu just closes the four.
    for (SceneObject* panel : {sceneSelectMenu.get(), creditsMenu.get(), optionsMenu.get(), loadingMenu.get()})
        if (panel) panel->SetActive(false);
    if (activeMenu) activeMenu->SetActive(true);
}

// Each refresh starts one; they are not stopped, so quick browsing moves the sliders faster for a while.
Routine QV_MainMenuManager::CheckSliders() {
    float elapsed = 0;
    do {
        elapsed += engine().timeState().deltaTime;
        // The share of the remaining way covered in this frame. At 0.02 s it is 0.06, so a slider
        // at 0.5 heading for 1.0 moves to 0.53. The clamp keeps a frame longer than a third of a
        // second from overshooting.
        const float t = std::clamp(engine().timeState().deltaTime * SliderSpeed, 0.0f, 1.0f);
        // The car is looked up again each frame, so a routine started for an earlier car follows
        // the one now on show.
        if (QV_PlayerManager* car = playerVehicle.get()) {
            const std::pair<Slider*, float> pairs[] = {
                {hpSlider.get(), car->hp}, {armorSlider.get(), car->armor}, {attackSlider.get(), car->damage}};
            for (auto [slider, stat] : pairs) {
                if (!slider) continue;
                // Sliders run from 0 to 1: a stat of 60 gives 0.6, and 150 is held at 1.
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
    PrefStore& prefs = PrefStore::Of(engine());
    prefs.Batch([&] {
        showroom.HideAll();
        prefs.DeleteAll();
    });
    SceneManager& scenes = SceneManager::Of(engine());
    // Reloading the active scene brings the menu up afresh, so that it reads the emptied store.
    scenes.LoadScene(scenes.ActiveSceneBuildIndex());
}

void QV_MainMenuManager::AddCoins(int amount) { QV_API::AddCurrency(amount); }

void QV_MainMenuManager::Quit() { engine().RequestQuit(); }

void QV_MainMenuManager::ShowInfo(const std::string& title, const std::string& description) const {
    if (QV_UIInfo* info = QV_UIInfo::Instance())
        info->Show(title, description);
    else
        Log::Error("QV_MainMenuManager: no QV_UIInfo in the scene to show \"" + title + "\"");
}

// The buttons a refresh may show; those it does show ignore presses for a moment.
void QV_MainMenuManager::WatchButtons() {
    // selectWaveButton is not among them, since a refresh changes whether it responds but does not
    // show or hide it.
    std::vector<Button*> buttons = shop.Buttons();
    for (Button* b : {buyVehicleButton.get(), nextWaveButton.get()})
        if (b) buttons.push_back(b);
    pressGuard.Watch(buttons);
}

// ---- weapon shop ----

QV_Weapons* QV_MainMenuManager::ShownRack() const {
    // Null when no car is shown or the car has no QV_Weapons component; callers test for both at
    // once.
    return playerVehicle ? playerVehicle->GetComponent<QV_Weapons>() : nullptr;
}

void QV_MainMenuManager::AssignButtons() {
    // The callbacks can run long after this call, so they hold a Ref and test it before use
    // instead of capturing a bare this.
    const Ref<QV_MainMenuManager> self(this);
    shop.Bind(ShownRack(), {[self](const std::string& name) {
                                if (self) self->BuyWeapon(name);
                            },
                            [self](const std::string& name) {
                                if (self) self->RepairWeapon(name);
                            },
                            [self](const std::string& name) {
                                if (self) self->DetachWeapon(name);
                            }});
    QV_WaveList::LabelNextWave(nextWaveButton.get());
}

void QV_MainMenuManager::CheckButtons() {
    // A car without a rack skips only the shop part; the wave list is still built and the guard
    // still armed.
    if (QV_Weapons* rack = ShownRack()) {
        shop.Refresh(*rack);
        rack->CheckWeapons();
    }
    const Ref<QV_MainMenuManager> self(this);
    waveList.Build([self](int w) {
        if (self) self->SelectWave(w);
    });
    // Armed last, once the buttons are in their new state, to complete the WatchButtons() call
    // that the refreshing methods make first.
    pressGuard.Arm(engine().timeState().unscaledTime);
}

void QV_MainMenuManager::BuyWeapon(const std::string& weaponName) {
    QV_Weapons* rack = ShownRack();
    const PrefStore& prefs = PrefStore::Of(engine());
    if (!rack || prefs.HasKey(rack->WeaponKey(weaponName))) return;  // a stale button of an owned weapon
    WatchButtons();
    // One message appears per shortfall returned, and an empty result shows none.
    for (int shortfall : QV_WeaponShop::BuyWeapon(*rack, weaponName))
        ShowInfo("Purchase Failed",
                 "You have to earn " + std::to_string(shortfall) + " more coins to buy this weapon!");
    // Runs after a failed purchase too, so the guard is armed whatever the outcome.
    CheckButtons();
}

void QV_MainMenuManager::RepairWeapon(const std::string& weaponName) {
    WatchButtons();
    if (QV_Weapons* rack = ShownRack()) QV_WeaponShop::RepairWeapon(*rack, weaponName);
    CheckButtons();
}

// No refund; the wear stays with the weapon type.
void QV_MainMenuManager::DetachWeapon(const std::string& weaponName) {
    WatchButtons();
    if (QV_Weapons* rack = ShownRack()) rack->DetachWeapon(weaponName);
    CheckButtons();
}

// ---- wave selection ----

// No level starts with a car the player does not own: neither the one on show nor the stored one.
bool QV_MainMenuManager::MayStartWithTheCar() {
    QV_PlayerVehicles* catalogue = QV_PlayerVehicles::Instance();
    const QV_Showroom::Entry* shown = ShownEntry();
    const PrefStore& prefs = PrefStore::Of(engine());
    const int stored = prefs.GetInt(QV_Keys::SelectedPlayerVehicleIndex, 0);
    // The empty test has to come first, because an empty catalogue has no entry to index. Both
    // cars count: if car 2 is on show and owned but the store names car 0, which is not owned, the
    // start is refused.
    const bool storedOwned =
        catalogue && !catalogue->playerVehicles.empty() &&
        QV_Showroom::IsOwned(prefs, catalogue->playerVehicles[catalogue->IndexOrFirst(stored, "QV_MainMenuManager")]);
    if (shown && QV_Showroom::IsOwned(prefs, *shown) && storedOwned) return true;
    Log::Error("QV_MainMenuManager: no wave starts with a car that is not owned");
    ShowInfo("Vehicle Not Owned", "Buy this vehicle before you drive it!");
    return false;
}

void QV_MainMenuManager::SelectWave(int wave) {
    Log::Debug("Selected Wave " + std::to_string(wave));
    if (wave < 0 || wave >= WaveCount()) {
        Log::Error("QV_MainMenuManager: SelectWave(" + std::to_string(wave) + "): no such wave in the wave catalogue");
        return;
    }
    if (!MayStartWithTheCar()) return;
    // The loading panel opens only after both checks have passed, so a refused wave leaves the
    // open panels as they are.
    OpenMenu(loadingMenu.get());
    QV_API::SetWave(wave);
    LoadWave(QV_API::GetLatestWave());  // a locked wave is stored as the highest unlocked one
}

void QV_MainMenuManager::OpenNextWave() {
    const int count = WaveCount();
    if (count == 0) {
        Log::Error("QV_MainMenuManager: OpenNextWave: the wave catalogue is empty");
        return;
    }
    if (!MayStartWithTheCar()) return;
    OpenMenu(loadingMenu.get());
    // Keeps the wave inside the catalogue: with ten waves, an answer of 10 becomes 9.
    const int w = std::clamp(QV_API::GetNextWave(), 0, count - 1);
    QV_API::SetWave(w);
    LoadWave(w);
}

// A damaged store can hold a negative wave; the catalogue's first wave stands in for it.
void QV_MainMenuManager::LoadWave(int wave) {
    // Needs at least one wave, which both callers ensure. With none, the upper bound would be -1,
    // below the lower one, and std::clamp is undefined for that.
    loader.Load(SceneManager::Of(engine()), QV_Waves::Instance()->wave[std::clamp(wave, 0, WaveCount() - 1)].sceneName);
}

void QV_MainMenuManager::UnlockAllLevels() {
    // The waves are marked from first to last before the scene reloads, so the list is rebuilt
    // from the new progress.
    for (int w = 0, count = WaveCount(); w < count; ++w) QV_API::ClearedWave(w);
    SceneManager& scenes = SceneManager::Of(engine());
    scenes.LoadScene(scenes.ActiveSceneBuildIndex());
}

}  // namespace cw
