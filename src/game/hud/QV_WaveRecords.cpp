/*
 * Times a run between the game's started and finished events and compares a successful one with
 * the stored best. The start handler notes the wave and the clock; the finish handler uses both
 * and then clears the wave. The events are static, so OnDisable takes off the handlers that
 * OnEnable put on.
 */
#include "game/hud/QV_WaveRecords.h"

#include <algorithm>
#include <cmath>

#include "game/data/QV_API.h"
#include "game/data/QV_Keys.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

namespace cw {

std::string QV_WaveRecords::Format(float seconds) {
    // NaN, infinite and negative times become 0, and the cap bounds the value before the cast to
    // long. 92.7 gives 92, shown as 1:32; 65 gives 1:05.
    const long s = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(std::min(seconds, 359999.0f)) : 0;
    const long m = s / 60, r = s % 60;
    return std::to_string(m) + (r < 10 ? ":0" : ":") + std::to_string(r);
}

float QV_WaveRecords::StoredBest(const PrefStore& prefs, int wave) {
    const float stored = prefs.GetFloat(QV_Keys::WaveBestTime(wave), 0);
    return std::isfinite(stored) && stored > 0 ? stored : 0;
}

float QV_WaveRecords::BestOf(int wave) const { return StoredBest(PrefStore::Of(engine()), wave); }

void QV_WaveRecords::Start() {
    const float stored = BestOf(QV_API::GetLatestWave());
    if (entranceBest) entranceBest->text = stored > 0 ? "Best " + Format(stored) : "";
}

void QV_WaveRecords::OnEnable() {
    QV_GamePlayManager::OnGameStarted.Add(this, &QV_WaveRecords::QV_GamePlayManager_OnGameStarted);
    QV_GamePlayManager::OnGameFinished.Add(this, &QV_WaveRecords::QV_GamePlayManager_OnGameFinished);
}

void QV_WaveRecords::OnDisable() {
    QV_GamePlayManager::OnGameStarted.Remove(this, &QV_WaveRecords::QV_GamePlayManager_OnGameStarted);
    QV_GamePlayManager::OnGameFinished.Remove(this, &QV_WaveRecords::QV_GamePlayManager_OnGameFinished);
}

void QV_WaveRecords::QV_GamePlayManager_OnGameStarted() {
    wave_ = QV_API::GetLatestWave();
    startedAt_ = engine().timeState().time;
}

void QV_WaveRecords::QV_GamePlayManager_OnGameFinished(bool success, int, int) {
    // Without a noted start there is nothing to time, so a second finish event for the same run is
    // ignored.
    if (wave_ < 0) return;
    const float took = engine().timeState().time - startedAt_;
    // The wave noted at the start is used, so the record stays with the wave played even if the
    // latest wave has moved on.
    const int wave = wave_;
    wave_ = -1;
    if (time) time->text = Format(took);
    if (!success) return;
    const float stored = BestOf(wave);
    // 0 means no best yet; an equal time does not count as beaten.
    const bool beaten = stored == 0 || took < stored;
    if (beaten) PrefStore::Of(engine()).SetFloat(QV_Keys::WaveBestTime(wave), took);
    if (best) best->text = beaten ? newBestText : "best " + Format(stored);
}

}  // namespace cw
