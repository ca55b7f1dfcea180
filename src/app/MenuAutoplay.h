// The built-in driver of --autoplay, menu part: in the garage it presses the next-wave button
// through the pointer path a player uses; back from a run it first shops: repairs, the cheapest
// weapon it can afford for the car it drove, and with that car's rack complete the next car.
// In a level the level part drives; when a wave started from the menu is cleared (or lost while
// the coins would buy something), the menu part takes the result panel's way home instead of
// going on in the level, so that it can shop.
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
    // One press of the shopping round for the shown car: a repair, the cheapest affordable
    // weapon, or (with its rack complete) on to the next car and buying it. False when done.
    bool Shop(Engine& engine, QV_MainMenuManager& menu);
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
