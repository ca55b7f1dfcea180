// The built-in driver of --autoplay, level part: presses the HUD's buttons through the pointer
// path a player uses and drives the car with the player's input axes at the zombie it reaches
// soonest among those a player could see.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace cw {
class Engine;
class QV_Enemy;
class SceneObject;
}  // namespace cw

namespace cw::app {

class LevelAutoplay {
public:
    // One step, before each frame at `time` seconds of unscaled time since start. Returns false
    // when the live scene is not a level (no HUD controller), so a menu driver may act instead.
    bool Tick(Engine& engine, double time);
    // One debug line per finished run, for scripts/campaign: wave, result, times, longest stall
    // (under 5 km/h with a zombie alive), coins and car. Later calls in the same run do nothing.
    void Report(bool won, double time);

private:
    // Clicks the first visible button under `panel` whose designer call is `operation`.
    bool Press(Engine& engine, const Ref<SceneObject>& panel, const std::string& operation, double time);
    void Drive(Engine& engine, double time);
    void Release(Engine& engine);

    double nextClickAt_ = 0;
    Ref<QV_Enemy> target_;      // kept unless another is clearly better, so the car does not dither
    double slowSince_ = -1;     // since when the car has been crawling under throttle
    double reverseUntil_ = -1;  // backing out of a stuck spot until then
    float reverseSteer_ = 0;
    double breakoutUntil_ = -1;  // after backing out: driving off to one side until then
    float breakoutSide_ = 1;
    double pushUntil_ = -1;      // driving on through, not backing out, until then
    bool pushedInVain_ = false;  // the last way out was a push and the car has not got going since
    double extendUntil_ = -1;    // after a pass: drive on, out of the crowd, before turning back
    double gluedSince_ = -1;     // a zombie pushed along on the bumper since then
    double shedUntil_ = -1;      // swerving to throw it off until then
    float shedSteer_ = 1;
    bool driving_ = false;
    double runStartedAt_ = -1;  // first frame with living zombies in this run
    int runWave_ = 0;
    double stallSince_ = -1;  // the car under 5 km/h with a zombie alive since then
    double longestStall_ = 0;
    bool reported_ = false;
};

}  // namespace cw::app
