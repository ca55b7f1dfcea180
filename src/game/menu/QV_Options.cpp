#include "game/menu/QV_Options.h"

#include "game/data/QV_Keys.h"
#include "game/data/QV_Settings.h"
#include "game/effects/QV_Music.h"
#include "platform/audio/AudioListener.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIImage.h"

namespace cw {

namespace {
void Paint(UIImage* image, const Color& c) {
    if (image) image->color = c;
}
}  // namespace

float QV_Options::StoredMasterVolume() { return Prefs::GetFloat(QV_Keys::MasterVolume, QV_Keys::MasterVolumeDefault); }

void QV_Options::Start() { AudioListener::SetVolume(StoredMasterVolume()); }

// The toggles show the platform's current level, whatever set it; levels 3 to 5 read as a second
// set of low, medium and high.
void QV_Options::OnEnable() {
    int level = QualitySettings::GetQualityLevel();
    if (level == 0 || level == 3) {
        Paint(low.get(), onColor);
        Paint(high.get(), offColor);
        Paint(med.get(), offColor);
    }
    level = QualitySettings::GetQualityLevel();
    if (level == 1 || level == 4) {
        Paint(low.get(), offColor);
        Paint(high.get(), offColor);
        Paint(med.get(), onColor);
    }
    level = QualitySettings::GetQualityLevel();
    if (level == 2 || level == 5) {
        Paint(low.get(), offColor);
        Paint(high.get(), onColor);
        Paint(med.get(), offColor);
    }
    // Only shows the stored volume: opening the panel writes nothing back.
    if (masterVolume) masterVolume->SetValueWithoutNotify(StoredMasterVolume());
    if (musicVolume) musicVolume->SetValueWithoutNotify(Prefs::GetFloat(QV_Keys::MusicVolume, QV_Keys::MusicVolumeDefault));
    if (effectsVolume)
        effectsVolume->SetValueWithoutNotify(Prefs::GetFloat(QV_Keys::EffectsVolume, QV_Keys::EffectsVolumeDefault));
}

void QV_Options::SetQuality(UIImage* toggle) {
    Paint(low.get(), offColor);
    Paint(high.get(), offColor);
    Paint(med.get(), offColor);
    Paint(toggle, onColor);
    if (toggle) {
        const QualityOptions& presets =
            QV_Settings::Instance() ? QV_Settings::Instance()->mobileQualityOptions : QualityOptions{};
        const std::string& name = toggle->gameObject().name;
        if (name == "Low")
            QualitySettings::SetQualityLevel(presets.lowIndex);
        else if (name == "Medium")
            QualitySettings::SetQualityLevel(presets.medIndex);
        else if (name == "High")
            QualitySettings::SetQualityLevel(presets.highIndex);
    }
    OnOptionsChanged.Raise();
}

void QV_Options::SetMasterVolume(Slider* slider) {
    if (slider) Prefs::SetFloat(QV_Keys::MasterVolume, slider->value());
    AudioListener::SetVolume(StoredMasterVolume());
    OnOptionsChanged.Raise();
}

void QV_Options::SetMusicVolume(Slider* slider) {
    if (slider) Prefs::SetFloat(QV_Keys::MusicVolume, slider->value());
    QV_Music::ApplyStoredVolumes(engine());
    OnOptionsChanged.Raise();
}

void QV_Options::SetEffectsVolume(Slider* slider) {
    if (slider) Prefs::SetFloat(QV_Keys::EffectsVolume, slider->value());
    QV_Music::ApplyStoredVolumes(engine());
    OnOptionsChanged.Raise();
}

}  // namespace cw
