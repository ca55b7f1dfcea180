/*
 * Compares which buttons are visible before and after a refresh and holds back the ones that
 * appeared: Watch takes the snapshot, Arm uses it up, and Release, called with the same clock,
 * hands the buttons back.
 */
#include "game/menu/QV_PressGuard.h"

#include <algorithm>

#include "platform/ui/Button.h"

namespace cw {

void QV_PressGuard::Watch(const std::vector<Button*>& buttons) {
    watched_.clear();
    for (Button* b : buttons) watched_.push_back({Ref<Button>(b), b->gameObject().activeInHierarchy()});
}

void QV_PressGuard::Arm(float now) {
    for (const Watched& w : watched_) {
        Button* b = w.button.get();
        if (!b || w.shown || !b->gameObject().activeInHierarchy()) continue;
        auto it = std::find_if(guarded_.begin(), guarded_.end(), [b](const Guarded& g) { return g.button.get() == b; });
        // Already held back by an earlier Arm, so only the deadline moves: armed at 10.0 and again
        // at 10.2, it ends at 10.6.
        if (it != guarded_.end()) {
            it->until = now + Seconds;
        } else if (b->interactable) {  // a button held back for another reason stays as it is
            b->interactable = false;
            guarded_.push_back({w.button, now + Seconds});
        }
    }
    watched_.clear();
}

void QV_PressGuard::Release(float now) {
    std::erase_if(guarded_, [now](const Guarded& g) {
        if (g.button && now < g.until) return false;
        if (g.button) g.button->interactable = true;
        return true;
    });
}

}  // namespace cw
