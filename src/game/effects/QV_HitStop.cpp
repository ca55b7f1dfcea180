/*
 * Watches for kills that fall close together and lowers the time scale for a moment. The kill
 * handler starts the slowdown, Update counts it down, and it finishes through End or when the
 * scale is changed elsewhere. applied_ keeps the exact value that was set, so comparing it with
 * the current scale tells whether the slowdown is still this component's own.
 */
#include "game/effects/QV_HitStop.h"

#include "game/data/QV_Settings.h"
#include "game/enemies/QV_WaveManager.h"
#include "platform/core/Engine.h"

namespace cw {

float QV_HitStop::SettingsScale() {
    const QV_Settings* s = QV_Settings::Instance();
    return s ? s->timeScale : 1.0f;
}

void QV_HitStop::OnEnable() { QV_WaveManager::OnEnemyKilled.Add(this, &QV_HitStop::QV_WaveManager_OnEnemyKilled); }

void QV_HitStop::OnDisable() {
    QV_WaveManager::OnEnemyKilled.Remove(this, &QV_HitStop::QV_WaveManager_OnEnemyKilled);
    End();
}

void QV_HitStop::QV_WaveManager_OnEnemyKilled(QV_Enemy*) {
    if (engine().config().headless && !inHeadlessRuns) return;
    TimeState& time = engine().timeState();
    const float now = time.unscaledTime;
    recent_.push_back(now);
    while (!recent_.empty() && now - recent_.front() > within) recent_.pop_front();
    // A kill during a pause stays in the list but starts nothing.
    if (static_cast<int>(recent_.size()) < kills || time.timeScale == 0) return;
    if (!active_ && time.timeScale != SettingsScale()) return;  // someone else holds the time scale
    // Emptied so that the next trigger needs a full set of new kills. With 2 needed, a third kill
    // during the slowdown changes nothing, but a fourth soon after it sets the full duration
    // again.
    recent_.clear();
    applied_ = SettingsScale() * slowScale;
    time.SetTimeScale(applied_);
    active_ = true;
    left_ = duration;
}

void QV_HitStop::Update() {
    if (!active_) return;
    const float scale = engine().timeState().timeScale;
    if (scale == 0) return;  // paused: the slow motion waits
    if (scale != applied_) {  // resumed (or set) by someone else: theirs stands
        active_ = false;
        return;
    }
    left_ -= engine().timeState().unscaledDeltaTime;
    if (left_ <= 0) End();
}

void QV_HitStop::End() {
    TimeState& time = engine().timeState();
    // Writes the scale only while it is still the one set here, so a pause or a value from
    // elsewhere survives a disable.
    if (active_ && time.timeScale == applied_) time.SetTimeScale(SettingsScale());
    active_ = false;
}

}  // namespace cw
