// What a game controller prints on its buttons. Buttons are named by SDL's game-controller names,
// which follow an Xbox pad's places ("a" is the bottom face button) except on Nintendo pads, whose
// face buttons go by their labels ("a" is the one that reads A, on the right). So a PlayStation
// pad's "a" reads a cross, and the text that names a button asks for its label on the pad in the
// player's hands.
#pragma once

#include <string_view>

namespace cw {

enum class ControllerKind { Xbox, PlayStation, Nintendo };

// The label of `button` ("a", "righttrigger", "start", "dpad", "leftstick") on a pad of `kind`;
// nullptr for a name it does not know.
const char* ControllerLabel(ControllerKind kind, std::string_view button);

// By the USB vendor of the pad: Sony's and Nintendo's pads; every other pad is read as an Xbox one.
ControllerKind ControllerKindOfVendor(unsigned vendor);
// The USB vendor a browser writes into a gamepad's id, 0 when it names none: Chrome writes
// "... (STANDARD GAMEPAD Vendor: 054c Product: 09cc)", Firefox "054c-09cc-Wireless Controller".
unsigned VendorOfGamepadId(std::string_view id);

}  // namespace cw
