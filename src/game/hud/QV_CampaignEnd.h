// The end of the campaign: when the catalogue's last wave is cleared, the result panel says so
// in the place of the next-wave button, which has no wave to load. `message` is shown only then;
// `label` gets `text` with "{waves}" replaced by the number of waves.
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Text;

class QV_CampaignEnd : public Component {
public:
    Ref<SceneObject> message;
    Ref<Text> label;
    std::string text = "All {waves} waves cleared!";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<QV_CampaignEnd>& t);

private:
    void QV_GamePlayManager_OnGameStarted();
    void QV_GamePlayManager_OnGameFinished(bool success, int playerScore, int waveScore);
    int wave_ = -1;  // the wave being played
};

}  // namespace cw
