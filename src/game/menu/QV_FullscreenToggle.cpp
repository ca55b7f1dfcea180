/*
 * Reads the display mode afresh each frame instead of remembering it, so the label also follows a
 * switch made elsewhere.
 */
#include "game/menu/QV_FullscreenToggle.h"

#include "platform/core/Engine.h"
#include "platform/render/DisplayMode.h"
#include "platform/ui/Text.h"

namespace cw {

void QV_FullscreenToggle::Start() {
    if (!DisplayMode::Of(engine()).switchable()) gameObject().SetActive(false);
}

void QV_FullscreenToggle::Update() {
    Text* t = label.get();
    if (!t) return;
    const std::string& line = DisplayMode::Of(engine()).fullscreen() ? fullscreenText : windowedText;
    // Written only on a change, so a steady mode leaves the text untouched.
    if (t->text != line) t->text = line;
}

void QV_FullscreenToggle::Toggle() { DisplayMode::Of(engine()).ToggleFullscreen(); }

}  // namespace cw
