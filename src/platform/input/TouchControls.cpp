#include "platform/input/TouchControls.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace cw {
namespace {
bool Inside(const DrawRect& r, const Vec2& p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}
}  // namespace

DrawRect TouchControls::RectOf(Control c, int width, int height) {
    // Sized from the short side so they suit a thumb on a phone and stay modest on a desktop.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float u = std::min(w, h) * 0.2f, m = u * 0.25f;
    const float bottom = h - m;
    switch (c) {
        case Control::SteerLeft:
            return {m, bottom - u, u, u};
        case Control::SteerRight:
            return {m * 2 + u, bottom - u, u, u};
        case Control::Gas:
            return {w - m - u * 0.8f, bottom - u * 1.5f, u * 0.8f, u * 1.5f};
        case Control::Brake:
            return {w - m * 2 - u * 1.6f, bottom - u, u * 0.8f, u};
        case Control::Reverse:  // over the brake, as tall as the gas pedal together
            return {w - m * 2 - u * 1.6f, bottom - u * 1.5f, u * 0.8f, u * 0.5f - m * 0.5f};
        case Control::None:
            break;
    }
    return {};
}

TouchControls::Control TouchControls::ControlAt(const Vec2& p, int width, int height) const {
    if (!visible()) return Control::None;
    for (Control c : {Control::SteerLeft, Control::SteerRight, Control::Gas, Control::Brake, Control::Reverse})
        if (Inside(RectOf(c, width, height), p)) return c;
    return Control::None;
}

void TouchControls::SetFingers(const std::vector<Finger>& fingers, int width, int height) {
    std::fill(std::begin(held_), std::end(held_), false);
    for (const Finger& f : fingers) held_[static_cast<int>(ControlAt(f.position, width, height))] = true;
    held_[0] = false;
    steer_ = (held(Control::SteerRight) ? 1.0f : 0.0f) - (held(Control::SteerLeft) ? 1.0f : 0.0f);
    // Reverse is the pedal's backward half alone, as the down key is: it brakes a car rolling
    // forwards, then backs out.
    const bool back = held(Control::Brake) || held(Control::Reverse);
    pedal_ = (held(Control::Gas) ? 1.0f : 0.0f) - (back ? 1.0f : 0.0f);
}

bool TouchControls::held(Control c) const { return visible() && held_[static_cast<int>(c)]; }

void TouchControls::Feed(Input& input) const {
    input.SetControllerAxis("touchsteer", steer(), Input::Device::Touch);
    input.SetControllerAxis("touchpedal", pedal(), Input::Device::Touch);
}

void TouchControls::AppendDraws(UIDrawList& ui, int width, int height) const {
    if (!visible()) return;
    struct Item {
        Control c;
        const char* label;
        Color tint;
    };
    const Item items[] = {{Control::SteerLeft, "\u25C0", {0.9f, 0.9f, 0.9f}},
                          {Control::SteerRight, "\u25B6", {0.9f, 0.9f, 0.9f}},
                          {Control::Gas, "GAS", {0.45f, 0.85f, 0.45f}},
                          {Control::Brake, "BRAKE", {0.95f, 0.45f, 0.40f}},
                          {Control::Reverse, "REV", {0.95f, 0.75f, 0.35f}}};
    for (const Item& it : items) {
        const DrawRect r = RectOf(it.c, width, height);
        const bool on = held(it.c);
        UIDrawCommand& bg = ui.AddRect(r, {0.05f, 0.06f, 0.08f, on ? 0.65f : 0.35f}, r.width * 0.18f);
        bg.borderWidth = std::max(2.0f, r.width * 0.03f);
        bg.borderColor = {it.tint.r, it.tint.g, it.tint.b, on ? 1.0f : 0.7f};
        // Words fit the width (about 0.65 em per capital letter) and a third of the height (more
        // on the short reverse button); arrows fill the button.
        const bool word = it.c == Control::Gas || it.c == Control::Brake || it.c == Control::Reverse;
        const float chars = static_cast<float>(std::char_traits<char>::length(it.label));
        const float tall = std::max(r.height * 0.3f, std::min(r.height * 0.6f, r.width * 0.25f));
        const float size =
            word ? std::min(tall, r.width * 0.8f / (0.65f * chars)) : std::min(r.width, r.height) * 0.45f;
        UIDrawCommand& t =
            ui.AddText(it.label, r, size, {1, 1, 1, on ? 1.0f : 0.8f}, TextHAlign::Center, TextVAlign::Middle, true);
        t.outlineWidth = size * 0.08f;
    }
}

}  // namespace cw
