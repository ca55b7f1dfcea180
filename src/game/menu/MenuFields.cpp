// The fields and operations the menu components offer to data files. They live here, not in each
// component's source, so that only these files compile the reflection templates.

#include "game/menu/QV_FullscreenToggle.h"
#include "game/menu/QV_GarageTurntable.h"
#include "game/menu/QV_KeyBindings.h"
#include "game/menu/QV_MainMenuManager.h"
#include "game/menu/QV_Options.h"
#include "game/menu/QV_WaveList.h"
#include "game/menu/QV_WaveListBest.h"
#include "game/menu/QV_WeaponShop.h"
#include "platform/content/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace cw {

// The quoted names are what data files use, and the member pointers say where the values go. A
// member can be renamed alone, but a changed quoted name needs the data changed with it. The
// private angle_ is not offered; data sets the first view through startAngle.
void QV_GarageTurntable::Reflect(TypeBuilder<QV_GarageTurntable>& t) {
    t.Field("nameLabel", &QV_GarageTurntable::nameLabel)
        .Field("startAngle", &QV_GarageTurntable::startAngle)
        .Field("degreesPerSecond", &QV_GarageTurntable::degreesPerSecond);
}

// This table has values but no operations, so data can set up the component through it but not
// call it.
void QV_WaveListBest::Reflect(TypeBuilder<QV_WaveListBest>& t) {
    t.Field("lines", &QV_WaveListBest::lines).Field("labelPath", &QV_WaveListBest::labelPath).Field("prefix", &QV_WaveListBest::prefix);
}

// Fields come first, then the operations, in one chained expression: a new entry goes before the
// closing semicolon. Op takes each method by its bare name, so a second overload of, say, AddCoins
// would leave the address ambiguous here and need a cast to choose one. A new method is not
// offered to data until it gets its own Op entry.
void QV_MainMenuManager::Reflect(TypeBuilder<QV_MainMenuManager>& t) {
    t.Field("hpSlider", &QV_MainMenuManager::hpSlider)
        .Field("armorSlider", &QV_MainMenuManager::armorSlider)
        .Field("attackSlider", &QV_MainMenuManager::attackSlider)
        .Field("hpValue", &QV_MainMenuManager::hpValue)
        .Field("armorValue", &QV_MainMenuManager::armorValue)
        .Field("attackValue", &QV_MainMenuManager::attackValue)
        .Field("vehicleSelectMenu", &QV_MainMenuManager::vehicleSelectMenu)
        .Field("sceneSelectMenu", &QV_MainMenuManager::sceneSelectMenu)
        .Field("creditsMenu", &QV_MainMenuManager::creditsMenu)
        .Field("optionsMenu", &QV_MainMenuManager::optionsMenu)
        .Field("loadingMenu", &QV_MainMenuManager::loadingMenu)
        .Field("developerMenu", &QV_MainMenuManager::developerMenu)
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

// The three volumes and the camera shake each appear twice, as a field and as a Set operation, so
// a new option of that kind needs an entry in both halves. SetQuality has no field of its own
// name.
void QV_Options::Reflect(TypeBuilder<QV_Options>& t) {
    t.Field("low", &QV_Options::low)
        .Field("med", &QV_Options::med)
        .Field("high", &QV_Options::high)
        .Field("onColor", &QV_Options::onColor)
        .Field("offColor", &QV_Options::offColor)
        .Field("masterVolume", &QV_Options::masterVolume)
        .Field("musicVolume", &QV_Options::musicVolume)
        .Field("effectsVolume", &QV_Options::effectsVolume)
        .Field("cameraShake", &QV_Options::cameraShake)
        .Op("SetQuality", &QV_Options::SetQuality)
        .Op("SetMasterVolume", &QV_Options::SetMasterVolume)
        .Op("SetMusicVolume", &QV_Options::SetMusicVolume)
        .Op("SetEffectsVolume", &QV_Options::SetEffectsVolume)
        .Op("SetCameraShake", &QV_Options::SetCameraShake);
}

// A nested type has its own table, apart from its owner's. The stars are three separate names and
// not a list, so a fourth would need a new member and a new entry.
void QV_WaveList::WaveButton::Reflect(TypeBuilder<WaveButton>& t) {
    t.Field("content", &WaveButton::content)
        .Field("selectButton", &WaveButton::selectButton)
        .Field("locked", &WaveButton::locked)
        .Field("star1", &WaveButton::star1)
        .Field("star2", &WaveButton::star2)
        .Field("star3", &WaveButton::star3)
        .Field("name", &WaveButton::name)
        .Field("lines", &WaveButton::lines);
}

// Buying, repairing and detaching each have a button here, but only the first two have a price.
// The table holds no operations; BuyWeapon, RepairWeapon and DetachWeapon are offered by
// QV_MainMenuManager.
void QV_WeaponShop::WeaponButton::Reflect(TypeBuilder<WeaponButton>& t) {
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

// Toggle is the one operation, meant for a button. Start and Update are overrides of the
// component's own hooks and need no entry.
void QV_FullscreenToggle::Reflect(TypeBuilder<QV_FullscreenToggle>& t) {
    t.Field("label", &QV_FullscreenToggle::label)
        .Field("fullscreenText", &QV_FullscreenToggle::fullscreenText)
        .Field("windowedText", &QV_FullscreenToggle::windowedText)
        .Op("Toggle", &QV_FullscreenToggle::Toggle);
}

// Describes one element of QV_KeyBindings::rows. The key here has to equal the string given to
// Rebind, or the row will not show that it is waiting. The image may be left out.
void QV_KeyBindingRow::Reflect(TypeBuilder<QV_KeyBindingRow>& t) {
    t.Field("key", &QV_KeyBindingRow::key).Field("label", &QV_KeyBindingRow::label).Field("image", &QV_KeyBindingRow::image);
}

// Rebind takes the part's name as a string. A tradedSeconds of 0 turns the traded colour off,
// since the end time then equals the current time and the test asks for strictly less. The choice
// in progress and the remembered colours are run-time state and are not offered.
void QV_KeyBindings::Reflect(TypeBuilder<QV_KeyBindings>& t) {
    t.Field("rows", &QV_KeyBindings::rows)
        .Field("waitingText", &QV_KeyBindings::waitingText)
        .Field("waitingColor", &QV_KeyBindings::waitingColor)
        .Field("tradedColor", &QV_KeyBindings::tradedColor)
        .Field("tradedSeconds", &QV_KeyBindings::tradedSeconds)
        .Field("reservedKeys", &QV_KeyBindings::reservedKeys)
        .Op("Open", &QV_KeyBindings::Open)
        .Op("Close", &QV_KeyBindings::Close)
        .Op("Rebind", &QV_KeyBindings::Rebind)
        .Op("ResetAll", &QV_KeyBindings::ResetAll);
}

}  // namespace cw
