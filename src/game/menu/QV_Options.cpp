/*
 * Moves the player's options between the panel, the preference store and the engine. Enabling the
 * panel lights the toggle of the current quality level and fills the sliders from the store. The
 * volume setters go the other way: they store the slider's value first and then have the stored
 * value applied, so the store is the one source for both paths. Every setter ends by raising
 * OnOptionsChanged, even when it was given a null widget.
 */
#include "game/menu/QV_Options.h"

#include "game/data/QV_Keys.h"
#include "game/data/QV_Settings.h"
#include "game/effects/QV_CameraShake.h"
#include "game/effects/QV_Music.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIImage.h"

namespace cw {

namespace {
void Paint(UIImage* image, const Color& c) {
    if (image) image->color = c;
}
}  // namespace

float QV_Options::StoredMasterVolume(const PrefStore& prefs) {
    return prefs.GetFloat(QV_Keys::MasterVolume, QV_Keys::MasterVolumeDefault);
}

void QV_Options::Start() { AudioSystem::Of(engine()).SetListenerVolume(StoredMasterVolume(PrefStore::Of(engine()))); }

// The toggles show the platform's current level, whatever set it; levels 3 to 5 read as a second
// set of low, medium and high.
void QV_Options::OnEnable() {
    int level = engine().qualityLevel();
    if (level == 0 || level == 3) {
        Paint(low.get(), onColor);
        Paint(high.get(), offColor);
        Paint(med.get(), offColor);
    }
    level = engine().qualityLevel();
    // Level 4 fails the test above, matches here and lights med alone. A level above 5 matches
    // none of the three tests and leaves the colours as they were.
    if (level == 1 || level == 4) {
        Paint(low.get(), offColor);
        Paint(high.get(), offColor);
        Paint(med.get(), onColor);
    }
    level = engine().qualityLevel();
    if (level == 2 || level == 5) {
        Paint(low.get(), offColor);
        Paint(high.get(), onColor);
        Paint(med.get(), offColor);
    }
    // Only shows the stored volume: opening the panel writes nothing back.
    const PrefStore& prefs = PrefStore::Of(engine());
    if (masterVolume) masterVolume->SetValueWithoutNotify(StoredMasterVolume(prefs));
    if (musicVolume)
        musicVolume->SetValueWithoutNotify(prefs.GetFloat(QV_Keys::MusicVolume, QV_Keys::MusicVolumeDefault));
    if (effectsVolume)
        effectsVolume->SetValueWithoutNotify(prefs.GetFloat(QV_Keys::EffectsVolume, QV_Keys::EffectsVolumeDefault));
    if (cameraShake) cameraShake->SetValueWithoutNotify(QV_CameraShake::StoredStrength(prefs));
}

void QV_Options::SetQuality(UIImage* toggle) {
    // All three go off first, so the pressed toggle ends up the only one lit; a null toggle leaves
    // none lit.
    Paint(low.get(), offColor);
    Paint(high.get(), offColor);
    Paint(med.get(), offColor);
    Paint(toggle, onColor);
    if (toggle) {
        const QualityOptions& presets =
            QV_Settings::Instance() ? QV_Settings::Instance()->mobileQualityOptions : QualityOptions{};
        // The object's name, not the pointer, picks the preset: a toggle with any other name
        // lights up but leaves the quality level unchanged.
        const std::string& name = toggle->gameObject().name;
        if (name == "Low")
            QualitySettings::SetQualityLevel(engine(), presets.lowIndex);
        else if (name == "Medium")
            QualitySettings::SetQualityLevel(engine(), presets.medIndex);
        else if (name == "High")
            QualitySettings::SetQualityLevel(engine(), presets.highIndex);
    }
    OnOptionsChanged.Raise();
}

void QV_Options::SetMasterVolume(Slider* slider) {
    PrefStore& prefs = PrefStore::Of(engine());
    if (slider) prefs.SetFloat(QV_Keys::MasterVolume, slider->value());
    // Read back from the store, so a null slider just reapplies the stored volume, or the default
    // on a fresh store.
    AudioSystem::Of(engine()).SetListenerVolume(StoredMasterVolume(prefs));
    OnOptionsChanged.Raise();
}

void QV_Options::SetMusicVolume(Slider* slider) {
    if (slider) PrefStore::Of(engine()).SetFloat(QV_Keys::MusicVolume, slider->value());
    // The call is handed no volume, so the new value must already be stored when it runs.
    QV_Music::ApplyStoredVolumes(engine());
    OnOptionsChanged.Raise();
}

void QV_Options::SetEffectsVolume(Slider* slider) {
    if (slider) PrefStore::Of(engine()).SetFloat(QV_Keys::EffectsVolume, slider->value());
    QV_Music::ApplyStoredVolumes(engine());
    OnOptionsChanged.Raise();
}

void QV_Options::SetCameraShake(Slider* slider) {
    if (slider) PrefStore::Of(engine()).SetFloat(QV_Keys::CameraShake, slider->value());
    OnOptionsChanged.Raise();
}

}  // namespace cw
