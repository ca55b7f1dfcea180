/*
 * Checks the label each frame against `text` or an empty line, by the last-used device, and writes
 * only on a difference.
 */
#include "game/hud/QV_PadPrompts.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace cw {

void QV_PadPrompts::Update() {
    Text* t = label.get();
    if (!t) return;
    const bool pad = Input::Of(engine()).lastDevice() == Input::Device::Controller;
    const std::string& line = pad ? text : std::string();
    if (t->text != line) t->text = line;
}

}  // namespace cw
