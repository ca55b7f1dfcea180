// The built-in driver of --autoplay, menu part: in the garage it presses the next-wave button
// through the pointer path a player uses; back from a run it first buys the cheapest weapon it
// can afford for the car it drove. In a level the level part drives; when a wave started from the
// menu is cleared (or lost while the coins would buy a weapon), the menu part takes the result
// panel's way home instead of going on in the level, so that it can shop.
#pragma once

#include <string>

#include "app/Autoplay.h"
#include "platform/core/Ref.h"

namespace cw {
class Engine;
class QV_MainMenuManager;
}  // namespace cw

namespace cw::app {

class MenuAutoplay {
public:
    // One step, before each frame at `time` seconds of unscaled time since start.
    void Tick(Engine& engine, double time);

private:
    void Menu(Engine& engine, QV_MainMenuManager& menu, double time);
    // The first affordable weapon row of the shown car with the lowest price; false when none.
    bool BuyCheapestWeapon(Engine& engine, QV_MainMenuManager& menu);
    bool Click(Engine& engine, const std::string& path, double time);

    enum class Step { Arrive, Shop, Play, Wait };
    LevelAutoplay level_;
    Ref<QV_MainMenuManager> menu_;  // the menu instance being driven
    Step step_ = Step::Arrive;
    double arrivedAt_ = 0;
    double nextClickAt_ = 0;
    bool playedBefore_ = false;  // a wave was started from the menu
    bool fromMenu_ = false;
};

}  // namespace cw::app
