/*
 * Collects raw device state and injected presses between frames and turns them into one steady
 * picture per frame. The device setters only record targets, held names and taps; PollInput then
 * computes the buttons, axes and pointer that the queries return, and clears what was pending.
 * Bindings name key parts, which pass through the key map before they are compared with the keys
 * held. Key captures, labels and rumble requests work outside that step and take effect at once.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>

namespace cw {

namespace {
std::string Capitalised(std::string name) {
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}
}  // namespace

void Input::Configure(const InputSettings& settings) {
    // Clearing first drops the held state along with the old bindings. Of two settings with the
    // same name, the later one wins.
    buttons_.clear();
    axes_.clear();
    for (auto& b : settings.buttons) buttons_[b.name].binding = b;
    for (auto& a : settings.axes) axes_[a.name].binding = a;
}

bool Input::AnyHeld(const std::vector<std::string>& keys, bool controller) const {
    const std::set<std::string>& held = controller ? controllerButtons_ : keys_;
    const std::set<std::string>& tapped = controller ? tappedControllerButtons_ : tappedKeys_;
    for (auto& name : keys) {
        // Only keyboard names go through the key map; controller names are compared as they are.
        const std::string& k = controller ? name : KeyFor(name);
        if (held.count(k) || tapped.count(k)) return true;
    }
    return false;
}

void Input::PollInput() {
    pressedNow_ = std::move(injectedPresses_);
    // A moved-from set has no guaranteed contents, so it is emptied explicitly; otherwise a press
    // could be injected twice.
    injectedPresses_.clear();
    for (auto& [name, b] : buttons_) {
        b.wasHeld = b.held;
        b.held = AnyHeld(b.binding.positive, false) || AnyHeld(b.binding.controller, true) || pressedNow_.count(name);
        // An injected press counts as going down even when the button was already held in the last
        // frame.
        b.down = (b.held && !b.wasHeld) || pressedNow_.count(name);
    }
    for (auto& entry : axes_) {
        Axis& a = entry.second;
        float v = 0;
        if (AnyHeld(a.binding.positive, false)) v += 1;
        if (AnyHeld(a.binding.negative, false)) v -= 1;
        // The strongest controller input wins.
        auto feed = [&](const std::vector<std::string>& names, float sign) {
            for (auto& c : names) {
                auto it = controllerAxes_.find(c);
                if (it == controllerAxes_.end()) continue;
                // The inversion flips the raw reading before the sign of the list is applied, so
                // it affects both lists alike.
                const float cv = sign * (a.binding.invertController ? -it->second : it->second);
                // Strictly greater, so a tie keeps the earlier value: a held key's 1 stands
                // against a stick at -1. With no key held, readings of 0.4 and -0.7 give -0.7.
                if (std::abs(cv) > std::abs(v)) v = cv;
            }
        };
        feed(a.binding.controller, 1);
        feed(a.binding.controllerNegative, -1);
        a.value = std::clamp(v, -1.0f, 1.0f);
    }
    // Cleared only after both loops, because one key may feed several buttons and axes.
    tappedKeys_.clear();
    tappedControllerButtons_.clear();
    focusLost_ = std::exchange(focusLostPending_, false);
    controllerLost_ = std::exchange(controllerLostPending_, false);
    // Read before the overwrite below, since both edges compare the old state with the new. A
    // press and release between two polls gives down and pressed in this frame, then released in
    // the next.
    const bool wasDown = pointer_.down;
    pointer_.position = pointerPosTarget_;
    pointer_.down = pointerTarget_ || pointerTapped_;
    pointerTapped_ = false;
    pointer_.pressed = pointer_.down && !wasDown;
    pointer_.released = !pointer_.down && wasDown;
}

bool Input::GetButtonDown(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() ? it->second.down : pressedNow_.count(name) > 0;
}

void Input::TakeButtonDown(const std::string& name) {
    // Covers a press injected under a name that has no binding, which GetButtonDown answers from
    // this set.
    pressedNow_.erase(name);
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return;
    const InputBinding& taken = it->second.binding;
    auto shared = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
        return std::any_of(a.begin(), a.end(), [&](const std::string& k) { return std::find(b.begin(), b.end(), k) != b.end(); });
    };
    // The key or pad button went to this reader for every button it feeds.
    for (auto& [other, b] : buttons_)
        if (&b == &it->second || shared(b.binding.positive, taken.positive) || shared(b.binding.controller, taken.controller))
            b.down = false;
}

bool Input::GetButton(const std::string& name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() ? it->second.held : pressedNow_.count(name) > 0;
}

float Input::GetAxis(const std::string& name) const {
    auto o = axisOverrides_.find(name);
    // An override replaces the polled value and works even for a name that has no axis.
    if (o != axisOverrides_.end()) return o->second;
    auto it = axes_.find(name);
    return it != axes_.end() ? it->second.value : 0.0f;
}

// A press is remembered until the next frame, so that a tap quicker than a frame (a press and
// its release in one poll) is still seen: down and held for one frame, released in the next.
void Input::SetKey(const std::string& key, bool down) {
    if (!down) {
        keys_.erase(key);
        keptOut_.erase(key);
        return;
    }
    lastDevice_ = Device::Keyboard;
    // The catch comes before the kept-out test, so the caught key itself is stopped there and
    // reaches no binding. Its release above lifts the ban.
    if (capture_.waiting) {
        capture_.waiting = false;
        capture_.key = key;
        keptOut_.insert(key);
    }
    if (keptOut_.count(key)) return;
    keys_.insert(key);
    tappedKeys_.insert(key);
}

const std::string& Input::KeyFor(const std::string& part) const {
    auto it = keyMap_.find(part);
    return it != keyMap_.end() ? it->second : part;
}

void Input::RemapKey(const std::string& part, const std::string& key) {
    if (part.empty() || key.empty()) return;
    // A copy, because KeyFor may return a reference into the map, and the first place call below
    // changes that entry.
    const std::string old = KeyFor(part);
    if (old == key) return;
    // The part that `key` plays now goes to the key `part` leaves.
    std::string displaced = key;
    for (auto& [p, k] : keyMap_)
        if (k == key) displaced = p;
    // Entries that map a part to itself are erased, so the map holds only differences. From an
    // empty map, RemapKey("w", "i") stores w to i and i to w; RemapKey("w", "w") then finds i
    // displaced and erases both.
    auto place = [&](const std::string& p, const std::string& k) {
        if (p == k)
            keyMap_.erase(p);
        else
            keyMap_[p] = k;
    };
    place(part, key);
    place(displaced, old);
}

void Input::ClearKeyMap() { keyMap_.clear(); }

int Input::CaptureNextKey() {
    // The counter is raised before use, so the first ticket is 1 and 0 can mean that none is open.
    // Overwriting the struct ends an earlier capture.
    capture_ = {++lastCaptureTicket_, true, {}};
    return capture_.ticket;
}

void Input::CancelKeyCapture(int ticket) {
    if (KeyCaptureOpen(ticket)) capture_ = {};
}

bool Input::KeyCaptureOpen(int ticket) const { return ticket != 0 && ticket == capture_.ticket; }

std::string Input::TakeCapturedKey(int ticket) {
    // Asking too early returns empty and leaves the capture open; a successful take closes it, so
    // the same ticket yields nothing more.
    if (!KeyCaptureOpen(ticket) || capture_.waiting) return {};
    std::string key = std::move(capture_.key);
    capture_ = {};
    return key;
}
void Input::SetKeyLabel(const std::string& key, const std::string& label) {
    if (label.empty())
        keyLabels_.erase(key);
    else
        keyLabels_[key] = label;
}

std::string Input::KeyLabel(const std::string& part) const {
    const std::string& key = KeyFor(part);
    auto it = keyLabels_.find(key);
    if (it != keyLabels_.end()) return it->second;
    static const std::map<std::string, std::string> arrows = {
        {"up", "\u2191"}, {"down", "\u2193"}, {"left", "\u2190"}, {"right", "\u2192"}};
    if (auto a = arrows.find(key); a != arrows.end()) return a->second;
    return Capitalised(key);
}

std::string Input::ControllerButtonLabel(const std::string& button) const {
    const char* label = ControllerLabel(controllerKind_, button);
    return label ? label : Capitalised(button);
}

std::string Input::LabelKeys(const std::string& text) const {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        // Stops at either brace, so a second opening brace before the close is noticed. In "{a{w}"
        // the text "{a" is copied and the search starts again at "{w}".
        const size_t end = open == std::string::npos ? open : text.find_first_of("{}", open + 1);
        if (end == std::string::npos) break;
        if (text[end] == '{' || end == open + 1) {  // no name in this brace: kept, and the next looked at
            out.append(text, at, end - at);
            at = end;
            if (text[end] == '}') out += text[at++];
            continue;
        }
        out.append(text, at, open - at);
        constexpr std::string_view kPad = "pad:";
        const std::string name = text.substr(open + 1, end - open - 1);
        if (name == kPad)
            out.append(text, open, end + 1 - open);  // no button's name either
        else
            out += name.starts_with(kPad) ? ControllerButtonLabel(name.substr(kPad.size())) : KeyLabel(name);
        at = end + 1;
    }
    // Copies whatever follows the last replacement, including an opening brace that is never
    // closed.
    out.append(text, at, std::string::npos);
    return out;
}

void Input::SetControllerButton(const std::string& button, bool down) {
    if (down) {
        lastDevice_ = Device::Controller;
        controllerButtons_.insert(button);
        tappedControllerButtons_.insert(button);
    } else {
        controllerButtons_.erase(button);
    }
}
void Input::SetControllerAxis(const std::string& axis, float value, Device from) {
    if (std::abs(value) >= 0.5f) lastDevice_ = from;
    controllerAxes_[axis] = value;
}
void Input::SetPointer(const Vec2& position, bool down) {
    pointerPosTarget_ = position;
    // Only the change from up to down sets the tap, so dragging with the pointer held does not
    // renew it.
    if (down && !pointerTarget_) pointerTapped_ = true;
    pointerTarget_ = down;
}

void Input::RequestRumble(float low, float high, float seconds) {
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(seconds > 0)) return;
    rumble_.low = std::max(rumble_.low, math::Clamp01(low));
    rumble_.high = std::max(rumble_.high, math::Clamp01(high));
    // Each field merges on its own, with the time capped at 10 seconds. Requests of (0.2, 0.8,
    // 0.1) and (0.6, 0.3, 0.5) leave (0.6, 0.8, 0.5).
    rumble_.seconds = std::max(rumble_.seconds, std::min(seconds, 10.0f));
}

Input::Rumble Input::TakeRumble() { return std::exchange(rumble_, Rumble{}); }

void Input::PressButton(const std::string& name) { injectedPresses_.insert(name); }
void Input::SetAxisOverride(const std::string& name, float value) { axisOverrides_[name] = std::clamp(value, -1.0f, 1.0f); }
void Input::ClearAxisOverride(const std::string& name) { axisOverrides_.erase(name); }
void Input::ClearOverrides() { axisOverrides_.clear(); }

}  // namespace cw
