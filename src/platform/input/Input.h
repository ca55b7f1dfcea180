// Virtual buttons and axes from the project settings, fed by devices (keyboard, controller,
// touch, pointer) and by injection (scripts, the autoplay bot, tests); and the rumble the game
// asks of the controllers, which the devices play.
//
// Keys are named by their place on the keyboard, not by what is printed on them: SDL's scancode
// names in lower case, which are the US layout's. "w" is the key above "s" on every layout,
// though a French one prints Z on it; so W A S D drive from the same four keys everywhere, and
// text that names a key asks for its label on the player's layout.
//
// The player may also move keys (the key map): a binding names the key whose part it is, and the
// key map says which key on the board plays that part now.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/content/ProjectSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/ControllerLabels.h"

namespace cw {

struct PointerState {
    Vec2 position{0};       // pixels, origin at the top left
    bool down = false;      // held
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
};

class Input : public EngineSystem {
public:
    // The kind of device a player last pressed or pushed: the keyboard until another is used.
    enum class Device { Keyboard, Controller, Touch };

    static Input& Of(Engine& engine) { return engine.Require<Input>(); }
    void Configure(const InputSettings& settings);

    // Step 1: this frame's buttons and axes from the devices and the injections.
    void PollInput() override;

    // ---- queries ----
    bool GetButtonDown(const std::string& name) const;  // went down this frame
    bool GetButton(const std::string& name) const;      // held
    float GetAxis(const std::string& name) const;       // -1..1
    bool HasButton(const std::string& name) const { return buttons_.count(name) > 0; }
    bool HasAxis(const std::string& name) const { return axes_.count(name) > 0; }
    const PointerState& pointer() const { return pointer_; }
    Device lastDevice() const { return lastDevice_; }
    // Of three things for the keyboard, a controller and touch, the one for the device last used.
    template <class T>
    const T& ForDevice(const T& keyboard, const T& controller, const T& touch) const {
        return lastDevice_ == Device::Controller ? controller : lastDevice_ == Device::Touch ? touch : keyboard;
    }
    // The window lost the keyboard's focus since the last frame (the player switched away).
    bool focusLost() const { return focusLost_; }
    // The controller the player was using went away since the last frame (unplugged, or out of
    // battery); a keyboard or touch player's idle pad going is not this.
    bool controllerLost() const { return controllerLost_; }

    // ---- devices ----
    // A press and its release before the next frame still count: down for that one frame.
    void SetKey(const std::string& key, bool down);
    void SetControllerButton(const std::string& button, bool down);
    // `from` is the device pushing the axis: a controller's stick or trigger, or the on-screen
    // controls, which feed axes of their own. Past half way it becomes the device last used.
    void SetControllerAxis(const std::string& axis, float value, Device from = Device::Controller);
    void SetPointer(const Vec2& position, bool down);
    // A key or controller button going down tells the device too; a finger anywhere on the
    // screen is noted by the device layer that reads it.
    void NoteDevice(Device d) { lastDevice_ = d; }
    void NoteFocusLost() { focusLostPending_ = true; }
    void NoteControllerLost() {
        if (lastDevice_ == Device::Controller) controllerLostPending_ = true;
    }
    // What the player's layout prints on a key ("Z" for "w" on a French keyboard); the device
    // layer tells, and an empty label forgets it.
    void SetKeyLabel(const std::string& key, const std::string& label);

    // The label of the key that plays `part` now, as a player would read it: the layout's, else
    // an arrow's glyph ("↑"), else the key's own name with its first letter in upper case
    // ("W", "Space").
    std::string KeyLabel(const std::string& part) const;
    // `text` with every key written as {name} replaced by its label: "{w} drive" reads "Z drive"
    // on a French keyboard. A controller's button is written {pad:name}: "{pad:a} select" reads
    // "✕ select" for a PlayStation pad. A brace that opens no name stays as it is.
    std::string LabelKeys(const std::string& text) const;

    // The kind of controller last pressed or pushed, which its buttons' labels follow (the device
    // layer tells; an Xbox pad's until then).
    void SetControllerKind(ControllerKind kind) { controllerKind_ = kind; }
    ControllerKind controllerKind() const { return controllerKind_; }
    // The label of a controller's button on that kind of pad; else the name with its first
    // letter in upper case.
    std::string ControllerButtonLabel(const std::string& button) const;

    // ---- the key map ----
    // RemapKey("w", "i") gives the key i the part of w (driving, say) and w the part i had, so
    // that no key is lost and none plays two parts. The bindings, KeyLabel and LabelKeys go by
    // the map: "{w}" then reads "I".
    void RemapKey(const std::string& part, const std::string& key);
    void ClearKeyMap();
    const std::string& KeyFor(const std::string& part) const;  // the key that plays the part now
    // The parts played by other keys than their own, each with its key.
    const std::map<std::string, std::string>& keyMap() const { return keyMap_; }

    // ---- choosing a key ----
    // While a capture waits, the next key to go down goes to it and not to any binding, and stays
    // out of them until it is released. A new capture ends the one before; the ticket names it.
    int CaptureNextKey();
    void CancelKeyCapture(int ticket);
    bool KeyCaptureOpen(int ticket) const;    // waiting, or caught and not yet taken
    std::string TakeCapturedKey(int ticket);  // the key caught, once; empty while it waits

    // ---- output ----
    // A controller's motors (0..1 each: the heavy low one, the light high one) for `seconds`.
    // Requests made before a device takes them merge, the strongest of each; a device with
    // motors takes the request once a frame.
    struct Rumble {
        float low = 0, high = 0, seconds = 0;
    };
    void RequestRumble(float low, float high, float seconds);
    const Rumble& pendingRumble() const { return rumble_; }
    Rumble TakeRumble();

    // The press went to one reader (the UI's selected button, say): for the rest of this frame
    // the button did not go down, nor did any other that a key or pad button of its feeds; they
    // are still held.
    void TakeButtonDown(const std::string& name);

    // ---- injection ----
    void PressButton(const std::string& name);  // down (and held) in the next frame
    void SetAxisOverride(const std::string& name, float value);
    void ClearAxisOverride(const std::string& name);
    void ClearOverrides();

private:
    struct Button {
        InputBinding binding;
        bool held = false, wasHeld = false, down = false;
    };
    struct Axis {
        InputBinding binding;
        float value = 0;
    };
    bool AnyHeld(const std::vector<std::string>& keys, bool controller) const;
    std::map<std::string, Button> buttons_;
    std::map<std::string, Axis> axes_;
    std::set<std::string> keys_;
    std::set<std::string> controllerButtons_;
    std::set<std::string> tappedKeys_, tappedControllerButtons_;  // went down since the last frame
    std::map<std::string, float> controllerAxes_;
    std::set<std::string> injectedPresses_, pressedNow_;
    std::map<std::string, float> axisOverrides_;
    std::map<std::string, std::string> keyLabels_;
    std::map<std::string, std::string> keyMap_;  // part -> key, only where they differ
    struct Capture {
        int ticket = 0;  // 0: none open
        bool waiting = false;
        std::string key;
    } capture_;
    int lastCaptureTicket_ = 0;
    std::set<std::string> keptOut_;  // caught keys, out of the bindings until released
    PointerState pointer_;
    Device lastDevice_ = Device::Keyboard;
    ControllerKind controllerKind_ = ControllerKind::Xbox;
    Rumble rumble_;
    bool pointerTarget_ = false;
    bool pointerTapped_ = false;  // went down since the last frame
    bool focusLostPending_ = false, focusLost_ = false;
    bool controllerLostPending_ = false, controllerLost_ = false;
    Vec2 pointerPosTarget_{0};
};

}  // namespace cw
