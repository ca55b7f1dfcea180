// The options panel: three toggles for the quality presets, the master volume slider, the
// music and effects volume sliders and the camera shake slider. The slider values are stored; the
// master volume is applied to the listener, the other two volumes to their audio groups, and the
// shake is read by the levels' camera shake. The quality level is left to the platform's
// settings and not stored.
#pragma once

#include "game/data/QV_QualityOptions.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace cw {

class PrefStore;
class Slider;
class UIImage;

class QV_Options : public Component {
public:
    using QualityOptions = QV_QualityOptions;
    using OptionsChanged = void();

    Ref<UIImage> low;   // object named "Low"
    Ref<UIImage> med;   // object named "Medium"
    Ref<UIImage> high;  // object named "High"
    Color onColor{0, 1, 0, 1};
    Color offColor{0.5f, 0.5f, 0.5f, 1};
    Ref<Slider> masterVolume;
    Ref<Slider> musicVolume;    // optional
    Ref<Slider> effectsVolume;  // optional
    Ref<Slider> cameraShake;    // optional

    // Raised after every quality or volume change.
    static inline Event<OptionsChanged> OnOptionsChanged;
    // The volume the player chose, or full volume on a fresh store.
    static float StoredMasterVolume(const PrefStore& prefs);

    void SetQuality(UIImage* toggle);
    void SetMasterVolume(Slider* slider);
    void SetMusicVolume(Slider* slider);
    void SetEffectsVolume(Slider* slider);
    void SetCameraShake(Slider* slider);

    void OnEnable() override;
    void Start() override;

    static void Reflect(TypeBuilder<QV_Options>& t);
};

}  // namespace cw
