// Plays the click clip for every button clicked in the scene, the pause panel's too (its source
// ignores the listener's pause), and the move clip for every push of the UI's navigation. One per
// scene, on the UI.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Button;
class Selectable;

class QV_ButtonClicks : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 0.8f;
    Ref<AudioClip> moveClip;  // optional
    float moveVolume = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    AudioSource* source() const { return source_.get(); }

    static void Reflect(TypeBuilder<QV_ButtonClicks>& t);

private:
    void UISystem_ButtonClicked(Button& button);
    void UISystem_Navigated(Selectable& control);
    Ref<AudioSource> source_;
};

}  // namespace cw
