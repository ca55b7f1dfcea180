// A short slow motion on a multi-kill: `kills` kills within `within` seconds of unscaled time
// slow the game to `slowScale` of the settings' time scale for `duration` unscaled seconds.
// It never fights the pause: while the time scale is 0 it waits; if anything else sets the time
// scale meanwhile (resuming sets the settings' scale) it lets go; when it ends, or its scene
// ends during it, it puts back the settings' time scale, never 1. It changes how a run plays
// out, so runs without a window (headless, offscreen screenshots) leave it out unless
// `inHeadlessRuns`: their games stay the same game as without the effect.
#pragma once

#include <deque>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_Enemy;

class QV_HitStop : public Component {
public:
    int kills = 2;
    float within = 0.6f;     // s, unscaled
    float slowScale = 0.3f;  // share of the settings' time scale
    float duration = 0.4f;   // s, unscaled
    bool inHeadlessRuns = false;

    bool active() const { return active_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<QV_HitStop>& t);

private:
    void QV_WaveManager_OnEnemyKilled(QV_Enemy* enemy);
    static float SettingsScale();
    void End();
    std::deque<float> recent_;  // unscaled times of the last kills
    bool active_ = false;
    float applied_ = 0;
    float left_ = 0;
};

}  // namespace cw
