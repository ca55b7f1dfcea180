// A button that a garage refresh has just shown ignores presses for a moment, so that a second
// tap meant for the button that stood there (a purchase) cannot land on the new one (detach,
// play a wave).
#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace cw {

class Button;

class QV_PressGuard {
public:
    static constexpr float Seconds = 0.4f;  // unscaled

    // Before a refresh: which of `buttons` are shown now.
    void Watch(const std::vector<Button*>& buttons);
    // After it: those shown now but not at the last Watch stay not interactable until now + Seconds.
    void Arm(float now);
    // Once a frame: gives the guarded buttons back when their moment is over.
    void Release(float now);

private:
    struct Watched {
        Ref<Button> button;
        bool shown;
    };
    struct Guarded {
        Ref<Button> button;
        float until;
    };
    std::vector<Watched> watched_;
    std::vector<Guarded> guarded_;
};

}  // namespace cw
