/*
 * Picks the last-used device's line each frame, has its key names filled in, and writes the label
 * only when it differs.
 */
#include "game/hud/QV_DevicePrompts.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace cw {

void QV_DevicePrompts::Update() {
    Text* t = label.get();
    if (!t) return;
    const Input& in = Input::Of(engine());
    std::string line = in.LabelKeys(in.ForDevice(keyboard, controller, touch));
    if (t->text != line) t->text = std::move(line);
}

}  // namespace cw
