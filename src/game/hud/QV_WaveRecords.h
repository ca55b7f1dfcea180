// The time of a cleared wave against the player's best for it: the run is timed in game time from
// its start to its finish; a clear faster than the stored best (or the first clear) is kept in
// the preference store as the new best. `time` shows the run's time ("1:32"), `best` either
// `newBestText` or the standing best ("best 1:20").
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Text;

class QV_WaveRecords : public Component {
public:
    Ref<Text> time;
    Ref<Text> best;
    std::string newBestText = "NEW BEST";

    // "m:ss", seconds rounded down.
    static std::string Format(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<QV_WaveRecords>& t);

private:
    void QV_GamePlayManager_OnGameStarted();
    void QV_GamePlayManager_OnGameFinished(bool success, int playerScore, int waveScore);
    int wave_ = -1;  // the wave being played, -1 when no run is timed
    float startedAt_ = 0;
};

}  // namespace cw
