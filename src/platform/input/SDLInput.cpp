/*
 * Reads SDL's event queue once per poll and translates it into calls on Input. Keys, mouse,
 * fingers and controllers are each turned into the names, pixels and ranges that Input expects,
 * while this class remembers which keys, fingers and pads are active so that it can release them
 * later. After the queue is empty, the fingers are handed to the on-screen controls and a pending
 * rumble goes out to the pads. Create must succeed before anything else is used, because it opens
 * the SDL library and starts its event and controller subsystems.
 */
#include "platform/input/SDLInput.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SDLLibrary.h"

namespace cw {
namespace {

constexpr float kStickDeadZone = 0.15f;

std::string Lower(const char* s) {
    // A null name becomes an empty string, since building a std::string from null is undefined.
    std::string out = s ? s : "";
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string KeyName(const SDLLibrary& sdl, SDL_Scancode key) {
    // Android's back key is the game's cancel.
    if (key == SDL_SCANCODE_AC_BACK) return "escape";
    return Lower(sdl.GetScancodeName(key));
}

// What the layout prints on the keys that layouts move about: the letters, digits and marks.
void LabelKeys(const SDLLibrary& sdl, Input& in) {
    // Relies on SDL numbering these scancodes in one run, from the letters through the digits to
    // the punctuation marks, with the five unlabelled keys in the middle.
    for (int k = SDL_SCANCODE_A; k <= SDL_SCANCODE_SLASH; ++k) {
        const auto key = static_cast<SDL_Scancode>(k);
        if (key >= SDL_SCANCODE_RETURN && key <= SDL_SCANCODE_SPACE) continue;  // Enter, Escape, Backspace, Tab, Space
        const SDL_Keycode printed = sdl.GetKeyFromScancode(key);
        // An unknown keycode sends an empty label, which makes Input forget the old one and fall
        // back to the key's own name after a layout change.
        in.SetKeyLabel(KeyName(sdl, key), printed == SDLK_UNKNOWN ? "" : sdl.GetKeyName(printed));
    }
}

ControllerKind KindOf(const SDLLibrary& sdl, SDL_GameController* pad) {
    switch (sdl.GameControllerGetType(pad)) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return ControllerKind::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return ControllerKind::Nintendo;
        // SDL could not tell the type, or the pad is a virtual one, so the USB vendor decides
        // instead.
        case SDL_CONTROLLER_TYPE_UNKNOWN:
        case SDL_CONTROLLER_TYPE_VIRTUAL: return ControllerKindOfVendor(sdl.GameControllerGetVendor(pad));
        default: return ControllerKind::Xbox;
    }
}

// Scales a stick to -1..1 and cuts out the dead zone. The rest is stretched so that movement
// starts at 0 at the edge of the zone and still reaches 1: a raw 16384 is about 0.5 and comes out
// as (0.5 - 0.15) / 0.85, about 0.41. The clamp is needed because -32768 divided by 32767 falls
// just below -1.
float StickValue(Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (std::abs(v) < kStickDeadZone) return 0;
    return std::copysign((std::abs(v) - kStickDeadZone) / (1 - kStickDeadZone), v);
}

// Window points to drawable pixels (high-density screens have more pixels than points).
Vec2 ToPixels(const SDLLibrary& sdl, Uint32 windowId, int x, int y) {
    SDL_Window* w = sdl.GetWindowFromID(windowId);
    float sx = 1, sy = 1;
    // With no window, or one that reports a zero size, the scale stays 1 and nothing is divided by
    // zero. A window 800 points wide with 1600 pixels gives a scale of 2, so x 100 becomes 200.
    if (w) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        sdl.GetWindowSize(w, &ww, &wh);
        sdl.GL_GetDrawableSize(w, &dw, &dh);
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
            sx = static_cast<float>(dw) / static_cast<float>(ww);
            sy = static_cast<float>(dh) / static_cast<float>(wh);
        }
    }
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

}  // namespace

void SDLInput::NoteKind(Input& input, std::int32_t controller) const {
    // A pad that is not in the map leaves the current kind as it was.
    if (auto it = controllers_.find(controller); it != controllers_.end()) input.SetControllerKind(it->second.kind);
}

void SDLInput::ShowCursor(bool shown) {
    // Events ask for the cursor very often, so SDL is called only when the state changes. This
    // holds only while cursorShown_ matches what SDL really shows.
    if (shown == cursorShown_) return;
    sdl_->ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    cursorShown_ = shown;
}

std::unique_ptr<SDLInput> SDLInput::Create(std::string& error) {
    auto lib = SDLLibrary::Open(error);
    if (!lib) return nullptr;
    const SDLLibrary& sdl = *lib;
    // Failing here returns before any SDLInput exists, so its destructor never quits a subsystem
    // that did not start.
    if (sdl.InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start input: ") + sdl.GetError();
        return nullptr;
    }
    // Touches are handled as touches; mouse events synthesised from them would click twice.
    sdl.SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The opposite direction: mouse events posing as fingers would be taken for touches and make
    // touch the device last used.
    sdl.SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Nintendo pads' "a" is the button that reads A, as their labels in ControllerLabels assume.
    sdl.SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "1");
    sdl.ShowCursor(SDL_ENABLE);  // as cursorShown_ starts
    auto input = std::unique_ptr<SDLInput>(new SDLInput());
    input->sdl_ = std::move(lib);
    return input;
}

SDLInput::~SDLInput() {
    ShowCursor(true);  // for whoever has the mouse next
    const SDLLibrary& sdl = *sdl_;
    // The pads are closed while the controller subsystem is still running, and only then is it
    // shut down.
    for (auto& [id, c] : controllers_) sdl.GameControllerClose(static_cast<SDL_GameController*>(c.pad));
    sdl.QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SDLInput::ReleaseAll(Input& in) {
    for (const std::string& k : keysDown_) in.SetKey(k, false);
    keysDown_.clear();
    // Releases the pointer at its last polled position, so that losing focus does not make it
    // jump.
    in.SetPointer(in.pointer().position, false);
}

bool SDLInput::Poll(Input& in, int& screenWidth, int& screenHeight) {
    const SDLLibrary& sdl = *sdl_;
    // Labels are sent on the first poll, when an Input is at hand, and again whenever the layout
    // changes.
    if (!labelled_) {
        LabelKeys(sdl, in);
        labelled_ = true;
    }
    // A quit event only clears this flag. The rest of the queue, the touch controls and the rumble
    // are still handled before the caller gets false.
    bool open = true;
    SDL_Event e;
    while (sdl.PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    if (SDL_Window* w = sdl.GetWindowFromID(e.window.windowID)) {
                        int dw = 0, dh = 0;
                        sdl.GL_GetDrawableSize(w, &dw, &dh);
                        // A size of zero is ignored, and the caller keeps the last usable one.
                        if (dw > 0 && dh > 0) {
                            screenWidth = dw;
                            screenHeight = dh;
                        }
                    }
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    ReleaseAll(in);  // keys released while away never send their key-up
                    in.NoteFocusLost();
                }
                break;
            case SDL_KEYMAPCHANGED:
                LabelKeys(sdl, in);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat sends more key-downs for a key already held. Passed on, they would
                // count as fresh taps, and a waiting key capture could catch a key that was
                // pressed before it began.
                if (e.key.repeat) break;
                const std::string name = KeyName(sdl, e.key.keysym.scancode);
                const bool down = e.type == SDL_KEYDOWN;
                in.SetKey(name, down);
                if (down) {
                    keysDown_.insert(name);
                    ShowCursor(false);
                } else {
                    keysDown_.erase(name);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                ShowCursor(true);
                in.SetPointer(ToPixels(sdl, e.motion.windowID, e.motion.x, e.motion.y), in.pointer().down);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // Comes before the button test, so the other mouse buttons bring the cursor back
                // too, though only the left one moves the pointer state.
                ShowCursor(true);
                if (e.button.button != SDL_BUTTON_LEFT) break;
                in.SetPointer(ToPixels(sdl, e.button.windowID, e.button.x, e.button.y), e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives finger positions as fractions of the window, so 0.5 on a screen 1920
                // pixels wide is 960.
                const Vec2 p{e.tfinger.x * static_cast<float>(screenWidth),
                             e.tfinger.y * static_cast<float>(screenHeight)};
                const std::int64_t id = static_cast<std::int64_t>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) {
                    touch_.MarkTouchUsed();
                    in.NoteDevice(Input::Device::Touch);
                    fingers_[id] = p;
                    const bool onControl = touch_.ControlAt(p, screenWidth, screenHeight) !=
                                           TouchControls::Control::None;
                    // One finger at a time acts as the pointer: the first to land off the
                    // on-screen controls while no other has the role. Later fingers are still
                    // tracked for the controls but cannot move the pointer, and -1 marks the role
                    // as free.
                    if (pointerFinger_ < 0 && !onControl) {
                        pointerFinger_ = id;
                        in.SetPointer(p, true);
                    }
                } else if (e.type == SDL_FINGERMOTION) {
                    fingers_[id] = p;
                    if (id == pointerFinger_) in.SetPointer(p, true);
                } else {
                    fingers_.erase(id);
                    if (id == pointerFinger_) {
                        pointerFinger_ = -1;
                        in.SetPointer(p, false);
                    }
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* c = sdl.GameControllerOpen(e.cdevice.which)) {
                    // The added event carries a device index, whereas later events carry the
                    // instance id, so the map is keyed by the latter.
                    const SDL_JoystickID id = sdl.JoystickInstanceID(sdl.GameControllerGetJoystick(c));
                    controllers_[id] = {c, KindOf(sdl, c)};
                    Log::Debug(std::string("controller connected: ") +
                               (sdl.GameControllerName(c) ? sdl.GameControllerName(c) : "?"));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED: {
                // Here the event's number is the instance id, so it can be looked up directly. An
                // unknown id closes nothing and reports no loss, but the clearing below still
                // runs.
                auto it = controllers_.find(e.cdevice.which);
                if (it != controllers_.end()) {
                    sdl.GameControllerClose(static_cast<SDL_GameController*>(it->second.pad));
                    controllers_.erase(it);
                    in.NoteControllerLost();
                }
                // Nothing stays held by a controller that is gone.
                for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
                    const char* n = sdl.GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
                    if (!n) continue;
                    in.SetControllerButton(n, false);
                    // Buttons are also fed as axes, so their axis values have to return to 0 as
                    // well.
                    in.SetControllerAxis(n, 0);
                }
                for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
                    if (const char* n = sdl.GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a)))
                        in.SetControllerAxis(n, 0);
                // The combined axis is computed from these two stored values. Left as they were,
                // the next trigger movement would be combined with a pull from the pad that went
                // away.
                leftTrigger_ = rightTrigger_ = 0;
                in.SetControllerAxis("triggers", 0);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const char* n =
                    sdl.GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
                if (!n) break;
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                if (down) {
                    NoteKind(in, e.cbutton.which);
                    ShowCursor(false);
                }
                in.SetControllerButton(n, down);
                // Lets an axis binding name a button: one listed among the negative controller
                // inputs reads -1 while it is pressed.
                in.SetControllerAxis(n, down ? 1.0f : 0.0f);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
                const char* n = sdl.GameControllerGetStringForAxis(axis);
                if (!n) break;
                // Small movements, such as a stick resting slightly off centre, neither change the
                // kind of pad for the labels nor hide the cursor.
                if (std::abs(e.caxis.value) >= 16384) {  // pushed past half way
                    NoteKind(in, e.caxis.which);
                    ShowCursor(false);
                }
                if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                    // Triggers rest at 0 and run one way, so they are clamped to 0..1 and skip the
                    // dead zone applied to sticks.
                    const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, 0.0f, 1.0f);
                    (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? leftTrigger_ : rightTrigger_) = v;
                    in.SetControllerAxis(n, v);
                    // Both triggers as one axis: right at 1 and left at 0.25 give 0.75, and equal
                    // pulls cancel to 0.
                    in.SetControllerAxis("triggers", rightTrigger_ - leftTrigger_);
                } else {
                    // Stick y is down-positive in SDL; the game's axes are up-positive.
                    const bool y = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
                    in.SetControllerAxis(n, y ? -StickValue(e.caxis.value) : StickValue(e.caxis.value));
                }
                break;
            }
            default:
                break;
        }
    }
    // The full set of fingers is passed on every poll, not just the changes, so a finger that
    // rests without sending events still counts.
    std::vector<TouchControls::Finger> fingers;
    for (auto& [id, p] : fingers_) fingers.push_back({id, p});
    touch_.SetFingers(fingers, screenWidth, screenHeight);
    touch_.Feed(in);
    // Taken even when no pad is connected, so an old request does not wait for one that is plugged
    // in later.
    const Input::Rumble r = in.TakeRumble();
    if (r.seconds > 0)
        for (auto& [id, c] : controllers_)
            sdl.GameControllerRumble(static_cast<SDL_GameController*>(c.pad), static_cast<Uint16>(r.low * 65535),
                                     static_cast<Uint16>(r.high * 65535), static_cast<Uint32>(r.seconds * 1000));
    return open;
}

}  // namespace cw
