#include "game/effects/QV_PadRumble.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace cw {

void QV_PadRumble::Pulse(float strength) { Rumble(strength * gain); }

void QV_PadRumble::Rumble(float strength) {
    Input& input = Input::Of(engine());
    if (input.lastDevice() != Input::Device::Controller) return;
    const float s = std::clamp(strength, 0.0f, 1.0f);
    if (!(s > 0)) return;
    // The heavy motor carries the weight of a hit, the light one its edge.
    input.RequestRumble(s, 0.5f * s, shortest + (longest - shortest) * s);
}

void QV_PadRumble::LateUpdate() {
    if (engine().timeState().timeScale == 0) return;
    const float loss = losses_.Take().loss;
    if (loss > 0) Rumble(loss / std::max(fullDamageLoss, 1e-3f));
}

}  // namespace cw
