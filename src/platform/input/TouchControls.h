// On-screen driving controls for touch screens: steer left/right buttons at the bottom left, gas
// and brake pedals with a reverse button over the brake at the bottom right. The HUD keeps its
// health and armor bars clear of them (a layout test holds both to it). They feed the controller axes "touchsteer" and
// "touchpedal" (bound to Horizontal and Vertical in content/project.json) and are drawn into the
// screen UI. Shown once a finger has touched the screen, or always when forced.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/draw2d/Draw2D.h"

namespace cw {

class Input;

class TouchControls {
public:
    struct Finger {
        std::int64_t id = 0;
        Vec2 position{0};  // pixels, origin top left
    };
    enum class Control { None, SteerLeft, SteerRight, Gas, Brake, Reverse };

    bool forced = false;  // shown even without touch (a setting, --touch-controls)
    bool driving = true;  // there is something to drive; hidden and silent otherwise

    // The fingers down now (every finger, the pointer finger too) on a width x height screen.
    void SetFingers(const std::vector<Finger>& fingers, int width, int height);
    void MarkTouchUsed() { touchUsed_ = true; }
    bool visible() const { return driving && (forced || touchUsed_); }

    // The control under a point, when the controls are shown (a finger there is not a pointer).
    Control ControlAt(const Vec2& p, int width, int height) const;

    float steer() const { return visible() ? steer_ : 0.0f; }  // -1 left .. 1 right
    float pedal() const { return visible() ? pedal_ : 0.0f; }  // 1 gas, -1 brake or reverse
    bool held(Control c) const;

    // Writes the axes into Input (zero when hidden, so a lifted finger never sticks).
    void Feed(Input& input) const;
    // Appends the controls to the screen UI of a width x height frame.
    void AppendDraws(UIDrawList& ui, int width, int height) const;

    static DrawRect RectOf(Control c, int width, int height);

private:
    float steer_ = 0, pedal_ = 0;
    bool held_[6] = {};
    bool touchUsed_ = false;
};

}  // namespace cw
