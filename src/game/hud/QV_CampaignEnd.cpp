/*
 * Notes the latest wave when a run starts and, when the run finishes, checks it against the
 * catalogue's size to decide whether the message shows. Both handlers are subscribed only while
 * the component is enabled, and `wave_` carries the number between them.
 */
#include "game/hud/QV_CampaignEnd.h"

#include "game/data/QV_API.h"
#include "game/data/QV_Waves.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/hud/TextSlots.h"
#include "platform/ui/Text.h"

namespace cw {

void QV_CampaignEnd::Start() {
    if (message) message->SetActive(false);
}

void QV_CampaignEnd::OnEnable() {
    QV_GamePlayManager::OnGameStarted.Add(this, &QV_CampaignEnd::QV_GamePlayManager_OnGameStarted);
    QV_GamePlayManager::OnGameFinished.Add(this, &QV_CampaignEnd::QV_GamePlayManager_OnGameFinished);
}

void QV_CampaignEnd::OnDisable() {
    QV_GamePlayManager::OnGameStarted.Remove(this, &QV_CampaignEnd::QV_GamePlayManager_OnGameStarted);
    QV_GamePlayManager::OnGameFinished.Remove(this, &QV_CampaignEnd::QV_GamePlayManager_OnGameFinished);
}

void QV_CampaignEnd::QV_GamePlayManager_OnGameStarted() { wave_ = QV_API::GetLatestWave(); }

void QV_CampaignEnd::QV_GamePlayManager_OnGameFinished(bool success, int, int) {
    const QV_Waves* waves = QV_Waves::Instance();
    const int count = waves ? static_cast<int>(waves->wave.size()) : 0;
    // Waves count from 0, so of 10 the last is 9. Without the count check, an empty catalogue
    // would match a `wave_` of -1.
    const bool last = success && count > 0 && wave_ == count - 1;
    wave_ = -1;
    if (message) message->SetActive(last);
    if (last && label) label->text = FillSlot(text, "{waves}", std::to_string(count));
}

}  // namespace cw
