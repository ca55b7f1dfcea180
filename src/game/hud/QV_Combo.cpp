/*
 * Turns kill events into a chain, its label and its bonus. A kill extends or restarts the chain,
 * while Update ends it once the window has run out; both work from `chain_` and `lastKill_`.
 */
#include "game/hud/QV_Combo.h"

#include <string>

#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace cw {

void QV_Combo::Start() { Show(false); }

void QV_Combo::OnEnable() { QV_WaveManager::OnEnemyKilled.Add(this, &QV_Combo::QV_WaveManager_OnEnemyKilled); }

void QV_Combo::OnDisable() { QV_WaveManager::OnEnemyKilled.Remove(this, &QV_Combo::QV_WaveManager_OnEnemyKilled); }

void QV_Combo::QV_WaveManager_OnEnemyKilled(QV_Enemy*) {
    const float now = engine().timeState().time;
    // The window runs from the previous kill, not the first: with 2.5 s, kills at 1, 3 and 6 s
    // give chains of 1, 2 and 1.
    chain_ = chain_ > 0 && now - lastKill_ <= window ? chain_ + 1 : 1;
    lastKill_ = now;
    if (chain_ < 2) return;
    if (label) label->text = std::string("x").append(std::to_string(chain_));  // gcc 12 warns on "x" + string
    Show(true);
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    // At 5 a step, x3 pays 10.
    if (gm && gm->playerVehicle && bonusPerStep > 0) gm->playerVehicle->ChangeScore(bonusPerStep * (chain_ - 1));
}

void QV_Combo::Update() {
    if (chain_ > 0 && engine().timeState().time - lastKill_ > window) {
        chain_ = 0;
        Show(false);
    }
}

void QV_Combo::Show(bool on) {
    if (label && label->gameObject().activeSelf() != on) label->gameObject().SetActive(on);
}

}  // namespace cw
