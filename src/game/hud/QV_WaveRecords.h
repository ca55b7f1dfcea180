// The time of a cleared wave against the player's best for it: the run is timed in game time from
// its start to its finish; a clear faster than the stored best (or the first clear) is kept in
// the preference store as the new best. `time` shows the run's time ("1:32"), `best` either
// `newBestText` or the standing best ("best 1:20"); `entranceBest` shows the wave's best before
// the run ("Best 1:20"; empty while the wave has none).
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class PrefStore;
class Text;

class QV_WaveRecords : public Component {
public:
    Ref<Text> time;
    Ref<Text> best;
    Ref<Text> entranceBest;
    std::string newBestText = "NEW BEST";

    // "m:ss", seconds rounded down.
    static std::string Format(float seconds);
    // The stored best of a wave; 0 when it has none (or what is stored is not a time).
    static float StoredBest(const PrefStore& prefs, int wave);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<QV_WaveRecords>& t);

private:
    float BestOf(int wave) const;
    void QV_GamePlayManager_OnGameStarted();
    void QV_GamePlayManager_OnGameFinished(bool success, int playerScore, int waveScore);
    int wave_ = -1;  // the wave being played, -1 when no run is timed
    float startedAt_ = 0;
};

}  // namespace cw
