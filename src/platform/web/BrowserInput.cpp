#include "platform/web/BrowserInput.h"

#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/input/ControllerLabels.h"
#include "platform/input/Input.h"

// Every connected gamepad that has motors plays the rumble (browsers without them ignore it).
EM_JS(void, cw_rumble_gamepads, (float strong, float weak, int ms), {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (const pad of pads) {
        if (pad && pad.vibrationActuator && pad.vibrationActuator.playEffect)
            pad.vibrationActuator.playEffect("dual-rumble", {duration: ms, strongMagnitude: strong, weakMagnitude: weak})
                .catch(() => {});
    }
});

// The mouse's cursor over the canvas, hidden while keys or a gamepad are played with.
EM_JS(void, cw_show_cursor, (const char* canvas, int shown), {
    const c = document.querySelector(UTF8ToString(canvas));
    if (c) c.style.cursor = shown ? "" : "none";
});

// Asks for the keyboard's layout map (Chromium has one); when it comes, its labels wait in
// Module.cwKeyLabels as lines of a code, a tab and what the key types.
EM_JS(void, cw_request_key_labels, (), {
    if (!navigator.keyboard || !navigator.keyboard.getLayoutMap) return;
    navigator.keyboard.getLayoutMap()
        .then((map) => {
            let lines = "";
            map.forEach((typed, code) => { lines += code + "\t" + typed + "\n"; });
            Module.cwKeyLabels = lines;
        })
        .catch(() => {});
});

// The labels that came, once: written into `out` when they fit in `capacity` bytes with the
// terminator. Returns the bytes they need (the caller asks again with that room), 0 for none.
EM_JS(int, cw_take_key_labels, (char* out, int capacity), {
    const lines = Module.cwKeyLabels;
    if (!lines) return 0;
    const need = lengthBytesUTF8(lines) + 1;
    if (need > capacity) return need;
    stringToUTF8(lines, out, capacity);
    Module.cwKeyLabels = "";
    return need;
});

namespace cw {
namespace {

// Fraction of full deflection below which a stick counts as centred.
constexpr float kStickDeadZone = 0.15f;

// SDL's scancode names for the keys that keep their names on every layout; the page would
// scroll or move the focus with some of them.
const std::map<std::string, std::string>& CodeNames() {
    static const std::map<std::string, std::string> names = {
        {"ArrowUp", "up"}, {"ArrowDown", "down"}, {"ArrowLeft", "left"}, {"ArrowRight", "right"},
        {"Space", "space"}, {"Enter", "return"}, {"NumpadEnter", "keypad enter"}, {"Escape", "escape"},
        {"Tab", "tab"}, {"Backspace", "backspace"}, {"ShiftLeft", "left shift"}, {"ShiftRight", "right shift"},
        {"ControlLeft", "left ctrl"}, {"ControlRight", "right ctrl"}, {"AltLeft", "left alt"},
        {"AltRight", "right alt"}, {"BrowserBack", "escape"},  // a phone's back key is the game's cancel
    };
    return names;
}

// The marks' keys, which layouts print other things on, by SDL's scancode names.
const std::map<std::string, std::string>& MarkNames() {
    static const std::map<std::string, std::string> names = {
        {"Minus", "-"},     {"Equal", "="}, {"BracketLeft", "["}, {"BracketRight", "]"}, {"Backslash", "\\"},
        {"Semicolon", ";"}, {"Quote", "'"}, {"Backquote", "`"},   {"Comma", ","},        {"Period", "."},
        {"Slash", "/"},
    };
    return names;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The key's place (KeyboardEvent.code: "KeyW" is "w" whatever the layout prints on it); a page
// event with no code (a synthetic one) goes by what it types.
std::string KeyName(const std::string& code, const std::string& typed) {
    if (auto it = CodeNames().find(code); it != CodeNames().end()) return it->second;
    if (auto it = MarkNames().find(code); it != MarkNames().end()) return it->second;
    if (code.size() == 4 && StartsWith(code, "Key")) return Lower(code.substr(3));
    if (code.size() == 6 && StartsWith(code, "Digit")) return code.substr(5);
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && std::isdigit(static_cast<unsigned char>(code[1])))
        return Lower(code);
    return Lower(typed);
}

// The label of a key (by its code) that types `typed`: a single printed character, in upper
// case; nothing for a key that keeps its name (Enter, the arrows) or types no one character.
std::string TypedLabel(const std::string& code, const std::string& typed) {
    if (code.empty() || CodeNames().count(code) || typed.empty() || typed.size() > 4) return {};
    const auto lead = static_cast<unsigned char>(typed[0]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    if (length != typed.size() || (length == 1 && !std::isgraph(lead))) return {};
    return length == 1 ? std::string(1, static_cast<char>(std::toupper(lead))) : typed;
}

// The layout map's labels, once they have come.
void TakeLayoutLabels(Input& in) {
    const int need = cw_take_key_labels(nullptr, 0);
    if (need == 0) return;
    std::string lines(need, '\0');
    if (cw_take_key_labels(lines.data(), need) != need) return;
    lines.pop_back();  // the terminator
    std::istringstream text(lines);
    std::string line;
    while (std::getline(text, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string code = line.substr(0, tab), typed = line.substr(tab + 1);
        if (std::string label = TypedLabel(code, typed); !label.empty()) in.SetKeyLabel(KeyName(code, typed), label);
    }
}

// The standard gamepad layout, by SDL's game-controller names. A Nintendo pad's face buttons go by
// their labels, as on the desktop: the standard layout's bottom button reads B on it.
constexpr const char* kButtons[] = {"a", "b", "x", "y", "leftshoulder", "rightshoulder", nullptr, nullptr,
                                    "back", "start", "leftstick", "rightstick", "dpup", "dpdown", "dpleft",
                                    "dpright", "guide"};
constexpr const char* kNintendoFace[] = {"b", "a", "y", "x"};
// The order follows the axis indices of the standard layout, so the odd ones are vertical;
// PollGamepads relies on that for the sign.
constexpr const char* kAxes[] = {"leftx", "lefty", "rightx", "righty"};

float StickValue(double raw) {
    const float v = std::clamp(static_cast<float>(raw), -1.0f, 1.0f);
    if (std::abs(v) < kStickDeadZone) return 0;
    // Rescales the rest so that the output starts at 0 at the dead zone's edge instead of jumping:
    // 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and full deflection still gives 1.
    return std::copysign((std::abs(v) - kStickDeadZone) / (1 - kStickDeadZone), v);
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    const std::string name = KeyName(e->code, e->key);
    if (!e->repeat) {
        BrowserInput::Event event{BrowserInput::Event::Kind::Key, name, type == EMSCRIPTEN_EVENT_KEYDOWN};
        // With Ctrl, Alt (AltGr) or Meta held a key types something else than its label.
        if (!e->ctrlKey && !e->altKey && !e->metaKey) event.label = TypedLabel(e->code, e->key);
        static_cast<BrowserInput*>(self)->Push(std::move(event));
    }
    // Keys the page would scroll or move focus with stay with the game.
    return CodeNames().count(e->code) > 0;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    using Kind = BrowserInput::Event::Kind;
    // A cancelled touch ends like a lifted one, so no finger stays held when the system takes over
    // the gesture.
    const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::FingerDown
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::FingerMove
                                                           : Kind::FingerUp;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers this event is not about; without this check one lifted
        // finger would lift the others.
        if (!t.isChanged) continue;
        static_cast<BrowserInput*>(self)->Push(
            {kind, {}, false, t.identifier, static_cast<float>(t.targetX), static_cast<float>(t.targetY)});
    }
    return true;  // no scrolling, zooming or mouse events made from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return false;
    // A move reports the button from the held-buttons mask, so dragging keeps the pointer down,
    // and a release that was missed is corrected by the next move.
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEMOVE ? (e->buttons & 1) != 0 : type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    static_cast<BrowserInput*>(self)->Push({BrowserInput::Event::Kind::Mouse, {}, down, 0,
                                            static_cast<float>(e->targetX), static_cast<float>(e->targetY)});
    return false;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<BrowserInput*>(self)->Push({BrowserInput::Event::Kind::Blur, {}});
    return false;
}

}  // namespace

std::unique_ptr<BrowserInput> BrowserInput::Create(std::string& error) {
    auto in = std::unique_ptr<BrowserInput>(new BrowserInput());
    void* self = in.get();
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    const bool ok = emscripten_set_keydown_callback(window, self, true, OnKey) == EMSCRIPTEN_RESULT_SUCCESS &&
                    emscripten_set_keyup_callback(window, self, true, OnKey) == EMSCRIPTEN_RESULT_SUCCESS &&
                    emscripten_set_touchstart_callback(kCanvas, self, true, OnTouch) == EMSCRIPTEN_RESULT_SUCCESS &&
                    emscripten_set_touchmove_callback(kCanvas, self, true, OnTouch) == EMSCRIPTEN_RESULT_SUCCESS &&
                    emscripten_set_touchend_callback(kCanvas, self, true, OnTouch) == EMSCRIPTEN_RESULT_SUCCESS &&
                    emscripten_set_touchcancel_callback(kCanvas, self, true, OnTouch) == EMSCRIPTEN_RESULT_SUCCESS &&
                    emscripten_set_mousedown_callback(kCanvas, self, true, OnMouse) == EMSCRIPTEN_RESULT_SUCCESS &&
                    emscripten_set_mouseup_callback(window, self, true, OnMouse) == EMSCRIPTEN_RESULT_SUCCESS &&
                    emscripten_set_mousemove_callback(kCanvas, self, true, OnMouse) == EMSCRIPTEN_RESULT_SUCCESS &&
                    emscripten_set_blur_callback(window, self, true, OnBlur) == EMSCRIPTEN_RESULT_SUCCESS;
    if (!ok) {
        error = std::string("cannot listen to the page's input events on ") + kCanvas;
        return nullptr;
    }
    cw_request_key_labels();
    return in;
}

// Removes every HTML5 listener registered through Emscripten, not just those of this object.
// Without it a later event would call back with a dangling pointer.
BrowserInput::~BrowserInput() { emscripten_html5_remove_all_event_listeners(); }

float BrowserInput::PixelRatio() { return std::clamp(static_cast<float>(emscripten_get_device_pixel_ratio()), 1.0f, 2.0f); }

bool BrowserInput::FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const float ratio = PixelRatio();
    // A canvas of 390 CSS pixels on a 3x screen gets 390 * 2 = 780 pixels, as the ratio is capped.
    // The minimum of 1 keeps a hidden or collapsed canvas from getting a zero size.
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(kCanvas, &cw, &ch);
    // Setting a canvas's size clears it even when the size is the same, so an unchanged size must
    // return here.
    if (cw == w && ch == h) return false;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    return true;
}

void BrowserInput::ReleaseAll(Input& in) {
    for (const std::string& k : keysDown_) in.SetKey(k, false);
    keysDown_.clear();
    in.SetPointer(in.pointer().position, false);
}

void BrowserInput::ShowCursor(bool shown) {
    if (shown == cursorShown_) return;
    cw_show_cursor(kCanvas, shown);
    cursorShown_ = shown;
}

void BrowserInput::Handle(const Event& e, Input& in, float scale, int width, int height) {
    const Vec2 p{e.x * scale, e.y * scale};
    switch (e.kind) {
        case Event::Kind::Key:
            if (!e.label.empty()) in.SetKeyLabel(e.key, e.label);
            in.SetKey(e.key, e.down);
            if (e.down) {
                keysDown_.insert(e.key);
                ShowCursor(false);
            } else {
                keysDown_.erase(e.key);
            }
            break;
        case Event::Kind::Mouse:
            ShowCursor(true);
            in.SetPointer(p, e.down);
            break;
        case Event::Kind::FingerDown: {
            touch_.MarkTouchUsed();
            in.NoteDevice(Input::Device::Touch);
            fingers_[e.id] = p;
            const bool onControl = touch_.ControlAt(p, width, height) != TouchControls::Control::None;
            if (pointerFinger_ < 0 && !onControl) {
                pointerFinger_ = e.id;
                in.SetPointer(p, true);
            }
            break;
        }
        case Event::Kind::FingerMove:
            fingers_[e.id] = p;
            if (e.id == pointerFinger_) in.SetPointer(p, true);
            break;
        case Event::Kind::FingerUp:
            fingers_.erase(e.id);
            if (e.id == pointerFinger_) {
                pointerFinger_ = -1;
                in.SetPointer(p, false);
            }
            break;
        case Event::Kind::Blur:
            ReleaseAll(in);  // keys released while away never send their key-up
            in.NoteFocusLost();
            break;
    }
}

void BrowserInput::PollGamepads(Input& in) {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    std::map<std::string, float> values;
    const auto strongest = [&values](const char* name, float v) {
        float& slot = values[name];
        if (std::abs(v) > std::abs(slot)) slot = v;
    };
    float left = 0, right = 0;
    int pads = 0;
    for (int i = 0, n = emscripten_get_num_gamepads(); i < n; ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
        if (std::strcmp(pad.mapping, "standard") != 0) continue;  // only the standard layout has known buttons
        ++pads;
        const ControllerKind kind = ControllerKindOfVendor(VendorOfGamepadId(pad.id));
        bool used = false;
        for (int b = 0; b < pad.numButtons && b < int(std::size(kButtons)); ++b) {
            const char* name = kind == ControllerKind::Nintendo && b < 4 ? kNintendoFace[b] : kButtons[b];
            if (name) strongest(name, pad.digitalButton[b] ? 1.0f : 0.0f);
            used = used || pad.digitalButton[b];
        }
        for (int a = 0; a < pad.numAxes && a < int(std::size(kAxes)); ++a) {
            strongest(kAxes[a], (a % 2 ? -1.0f : 1.0f) * StickValue(pad.axis[a]));  // y up-positive, as in the game
            used = used || std::abs(pad.axis[a]) >= 0.5;
        }
        if (used) in.SetControllerKind(kind);
        if (pad.numButtons > 7) {
            left = std::max(left, static_cast<float>(pad.analogButton[6]));
            right = std::max(right, static_cast<float>(pad.analogButton[7]));
            strongest("lefttrigger", left);
            strongest("righttrigger", right);
            strongest("triggers", right - left);
        }
    }
    // Only changes go to Input; a gamepad that is gone leaves nothing held.
    for (const auto& entry : gamepad_)
        if (!values.count(entry.first)) values[entry.first] = 0;
    for (const auto& [name, v] : values) {
        auto it = gamepad_.find(name);
        if (it != gamepad_.end() && it->second == v) continue;
        if (std::abs(v) >= 0.5f && (it == gamepad_.end() || std::abs(it->second) < 0.5f)) ShowCursor(false);  // pressed
        in.SetControllerAxis(name, v);
        const std::string& n = name;
        if (std::any_of(std::begin(kButtons), std::end(kButtons), [&n](const char* b) { return b && n == b; }))
            in.SetControllerButton(name, v != 0);
    }
    gamepad_ = std::move(values);
    if (pads < pads_) in.NoteControllerLost();
    pads_ = pads;
}

bool BrowserInput::Poll(Input& input, int& screenWidth, int& screenHeight) {
    FitCanvas();
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    if (w > 0 && h > 0) screenWidth = w, screenHeight = h;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const float scale = cssWidth > 0 ? static_cast<float>(screenWidth / cssWidth) : 1.0f;
    TakeLayoutLabels(input);
    std::vector<Event> events;
    events.swap(queue_);
    for (const Event& e : events) Handle(e, input, scale, screenWidth, screenHeight);
    PollGamepads(input);

    std::vector<TouchControls::Finger> fingers;
    for (auto& [id, p] : fingers_) fingers.push_back({id, p});
    touch_.SetFingers(fingers, screenWidth, screenHeight);
    touch_.Feed(input);
    const Input::Rumble r = input.TakeRumble();
    if (r.seconds > 0) cw_rumble_gamepads(r.low, r.high, static_cast<int>(r.seconds * 1000));
    return true;
}

}  // namespace cw
