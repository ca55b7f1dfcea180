// The fields and operations the HUD components offer to data files. They live here, not in each
// component's source, so that only these files compile the reflection templates.

#include "game/hud/QV_AutoPause.h"
#include "game/hud/QV_CampaignEnd.h"
#include "game/hud/QV_Combo.h"
#include "game/hud/QV_ControlsHint.h"
#include "game/hud/QV_DamageFlash.h"
#include "game/hud/QV_EnemyMarkers.h"
#include "game/hud/QV_DevicePrompts.h"
#include "game/hud/QV_PopupStyle.h"
#include "game/hud/QV_Speedometer.h"
#include "game/hud/QV_UIInfo.h"
#include "game/hud/QV_UIKeyInvoker.h"
#include "game/hud/QV_UIManager.h"
#include "game/hud/QV_UIPoints.h"
#include "game/hud/QV_WavePreview.h"
#include "game/hud/QV_WaveRecords.h"
#include "game/hud/QV_WeaponWearNotice.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace cw {

// The string in each call is the key a data file uses, and the member pointer beside it says where
// the value lands. The two are independent, so renaming the C++ member leaves existing data valid
// as long as the string stays.
void QV_WavePreview::Reflect(TypeBuilder<QV_WavePreview>& t) {
    t.Field("roster", &QV_WavePreview::roster).Field("bonus", &QV_WavePreview::bonus).Field("bonusPrefix", &QV_WavePreview::bonusPrefix);
}

// A public member added to the class stays out of reach of data files until it gets a Field call
// here.
void QV_CampaignEnd::Reflect(TypeBuilder<QV_CampaignEnd>& t) {
    t.Field("message", &QV_CampaignEnd::message).Field("label", &QV_CampaignEnd::label).Field("text", &QV_CampaignEnd::text);
}

// Nothing is assigned here: the calls only describe members, and starting values come from the
// class itself.
void QV_WeaponWearNotice::Reflect(TypeBuilder<QV_WeaponWearNotice>& t) {
    t.Field("lowCondition", &QV_WeaponWearNotice::lowCondition)
        .Field("lowTitle", &QV_WeaponWearNotice::lowTitle)
        .Field("lowText", &QV_WeaponWearNotice::lowText)
        .Field("wornTitle", &QV_WeaponWearNotice::wornTitle)
        .Field("wornText", &QV_WeaponWearNotice::wornText)
        .Field("sound", &QV_WeaponWearNotice::sound)
        .Field("volume", &QV_WeaponWearNotice::volume);
}

// Update does nothing without `pauseButton`. Without `pausePanel` it skips the check for an open
// panel and goes on to press the button.
void QV_AutoPause::Reflect(TypeBuilder<QV_AutoPause>& t) {
    t.Field("pauseButton", &QV_AutoPause::pauseButton).Field("pausePanel", &QV_AutoPause::pausePanel);
}

// No call names a type: it comes from the member pointer, so changing a member's type changes what
// data must hold without an edit here.
void QV_DevicePrompts::Reflect(TypeBuilder<QV_DevicePrompts>& t) {
    t.Field("label", &QV_DevicePrompts::label)
        .Field("keyboard", &QV_DevicePrompts::keyboard)
        .Field("controller", &QV_DevicePrompts::controller)
        .Field("touch", &QV_DevicePrompts::touch);
}

// A misspelt member fails to compile, but a misspelt key string does not, so check new keys
// against the data files.
void QV_ControlsHint::Reflect(TypeBuilder<QV_ControlsHint>& t) {
    t.Field("showUpToWave", &QV_ControlsHint::showUpToWave)
        .Field("holdSeconds", &QV_ControlsHint::holdSeconds)
        .Field("fadeSeconds", &QV_ControlsHint::fadeSeconds);
}

// Removing a call still compiles, since the member itself remains; only data that uses the key is
// affected.
void QV_WaveRecords::Reflect(TypeBuilder<QV_WaveRecords>& t) {
    t.Field("time", &QV_WaveRecords::time)
        .Field("best", &QV_WaveRecords::best)
        .Field("entranceBest", &QV_WaveRecords::entranceBest)
        .Field("newBestText", &QV_WaveRecords::newBestText);
}

// Being a member of the class, this function may take the address of private members too, which a
// free function could not.
void QV_Combo::Reflect(TypeBuilder<QV_Combo>& t) {
    t.Field("label", &QV_Combo::label)
        .Field("window", &QV_Combo::window)
        .Field("bonusPerStep", &QV_Combo::bonusPerStep);
}

// Forming these member pointers needs the full class definition, so a component listed in this
// file must have its header included above.
void QV_EnemyMarkers::Reflect(TypeBuilder<QV_EnemyMarkers>& t) {
    t.Field("marker", &QV_EnemyMarkers::marker)
        .Field("maxMarkers", &QV_EnemyMarkers::maxMarkers)
        .Field("margin", &QV_EnemyMarkers::margin)
        .Field("spacing", &QV_EnemyMarkers::spacing)
        .Field("groupWithin", &QV_EnemyMarkers::groupWithin)
        .Field("keepClearOf", &QV_EnemyMarkers::keepClearOf);
}

// Each Field call returns something that takes the next call, so a new field goes in before the
// closing semicolon.
void QV_PopupStyle::Reflect(TypeBuilder<QV_PopupStyle>& t) {
    t.Field("coinColor", &QV_PopupStyle::coinColor)
        .Field("coinSize", &QV_PopupStyle::coinSize)
        .Field("damageColor", &QV_PopupStyle::damageColor)
        .Field("damageSize", &QV_PopupStyle::damageSize)
        .Field("clearance", &QV_PopupStyle::clearance)
        .Field("lineHeight", &QV_PopupStyle::lineHeight)
        .Field("sideStep", &QV_PopupStyle::sideStep);
}

// No range or unit is recorded here; limits on values such as `fadeTime` have to be looked up
// where the component uses them.
void QV_DamageFlash::Reflect(TypeBuilder<QV_DamageFlash>& t) {
    t.Field("group", &QV_DamageFlash::group)
        .Field("fullFlashLoss", &QV_DamageFlash::fullFlashLoss)
        .Field("weakestFlash", &QV_DamageFlash::weakestFlash)
        .Field("fadeTime", &QV_DamageFlash::fadeTime)
        .Field("lowHealth", &QV_DamageFlash::lowHealth)
        .Field("lowHealthAlpha", &QV_DamageFlash::lowHealthAlpha)
        .Field("pulsesPerSecond", &QV_DamageFlash::pulsesPerSecond);
}

// `label` is a key in QV_Combo and QV_DevicePrompts as well; they stay apart because each type
// fills its own TypeBuilder.
void QV_Speedometer::Reflect(TypeBuilder<QV_Speedometer>& t) {
    t.Field("label", &QV_Speedometer::label)
        .Field("bar", &QV_Speedometer::bar)
        .Field("maxSpeed", &QV_Speedometer::maxSpeed);
}

// Keys in this file are spelled like their members, so searching for a member's name also finds
// its key.
void QV_UIInfo::Reflect(TypeBuilder<QV_UIInfo>& t) {
    t.Field("root", &QV_UIInfo::root)
        .Field("title", &QV_UIInfo::title)
        .Field("description", &QV_UIInfo::description)
        .Field("activeTime", &QV_UIInfo::activeTime);
}

void QV_UIKeyInvoker::Reflect(TypeBuilder<QV_UIKeyInvoker>& t) { t.Field("input", &QV_UIKeyInvoker::input); }

// The Field calls offer values to fill in; the Op calls at the end offer member functions that
// data can name. Overloading one of those functions would make its address ambiguous here, and
// changing an Op string cuts off data that still uses the old name.
void QV_UIManager::Reflect(TypeBuilder<QV_UIManager>& t) {
    t.Field("entrance", &QV_UIManager::entrance)
        .Field("gamePlay", &QV_UIManager::gamePlay)
        .Field("gameOver", &QV_UIManager::gameOver)
        .Field("waveOver", &QV_UIManager::waveOver)
        .Field("options", &QV_UIManager::options)
        .Field("waveTexts", &QV_UIManager::waveTexts)
        .Field("killedZombiesTexts", &QV_UIManager::killedZombiesTexts)
        .Field("earnedWaveCoinsTexts", &QV_UIManager::earnedWaveCoinsTexts)
        .Field("earnedCoinsTexts", &QV_UIManager::earnedCoinsTexts)
        .Field("currentCoinsTexts", &QV_UIManager::currentCoinsTexts)
        .Field("enemySliders", &QV_UIManager::enemySliders)
        .Field("hpSlider", &QV_UIManager::hpSlider)
        .Field("armorSlider", &QV_UIManager::armorSlider)
        .Field("countDown", &QV_UIManager::countDown)
        .Field("nextWaveButton", &QV_UIManager::nextWaveButton)
        .Op("StartGame", &QV_UIManager::StartGame)
        .Op("PauseGame", &QV_UIManager::PauseGame)
        .Op("RestartGame", &QV_UIManager::RestartGame)
        .Op("NextGame", &QV_UIManager::NextGame)
        .Op("QuitGame", &QV_UIManager::QuitGame)
        .Op("OpenMenu", &QV_UIManager::OpenMenu);
}

// `Display` can be named from data alone, so finding no C++ caller does not prove it unused.
void QV_UIPoints::Reflect(TypeBuilder<QV_UIPoints>& t) {
    t.Field("lifeTime", &QV_UIPoints::lifeTime).Op("Display", &QV_UIPoints::Display);
}

}  // namespace cw
