/*
 * Turns button names into the text printed on a pad, and a browser's gamepad id into a vendor
 * number. That number picks a kind of pad, and the kind picks the column of the label table.
 * Unknown vendors, including the 0 of an id that names none, end up as the Xbox kind.
 */
#include "platform/input/ControllerLabels.h"

#include <array>
#include <cctype>
#include <charconv>

namespace cw {
namespace {

struct Labels {
    std::string_view button;
    // Indexed by the numeric value of ControllerKind, so the order here has to follow its
    // enumerators.
    std::array<const char*, 3> byKind;  // Xbox, PlayStation, Nintendo
};

constexpr Labels kLabels[] = {
    {"a", {"A", "\u2715", "A"}},
    {"b", {"B", "\u25CB", "B"}},
    {"x", {"X", "\u25A1", "X"}},
    {"y", {"Y", "\u25B3", "Y"}},
    {"leftshoulder", {"LB", "L1", "L"}},
    {"rightshoulder", {"RB", "R1", "R"}},
    {"lefttrigger", {"LT", "L2", "ZL"}},
    {"righttrigger", {"RT", "R2", "ZR"}},
    {"start", {"Start", "Options", "+"}},
    {"back", {"Back", "Share", "\u2212"}},
    {"dpad", {"D-pad", "D-pad", "D-pad"}},
    {"leftstick", {"Left stick", "Left stick", "Left stick"}},
    {"rightstick", {"Right stick", "Right stick", "Right stick"}},
};

constexpr unsigned kSony = 0x054c, kNintendo = 0x057e;

// Four hex digits at `at`, not part of a longer run of them; -1 otherwise.
int FourHex(std::string_view s, size_t at) {
    auto hex = [&](size_t i) { return i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); };
    // A hex digit just before or after the four means a longer number, which is refused instead of
    // cut: "054c-" passes, "054c0" does not.
    if (at + 4 > s.size() || (at > 0 && hex(at - 1)) || hex(at + 4)) return -1;
    unsigned v = 0;
    const char* end = s.data() + at + 4;
    const auto r = std::from_chars(s.data() + at, end, v, 16);
    return r.ec == std::errc() && r.ptr == end ? static_cast<int>(v) : -1;
}

}  // namespace

const char* ControllerLabel(ControllerKind kind, std::string_view button) {
    for (const Labels& l : kLabels)
        if (l.button == button) return l.byKind[static_cast<size_t>(kind)];
    return nullptr;
}

ControllerKind ControllerKindOfVendor(unsigned vendor) {
    return vendor == kSony       ? ControllerKind::PlayStation
           : vendor == kNintendo ? ControllerKind::Nintendo
                                 : ControllerKind::Xbox;
}

unsigned VendorOfGamepadId(std::string_view id) {
    constexpr std::string_view kVendor = "Vendor: ";
    // When the digits after the marker do not parse, the leading form below still gets its chance.
    if (const size_t at = id.find(kVendor); at != std::string_view::npos)
        if (const int v = FourHex(id, at + kVendor.size()); v >= 0) return static_cast<unsigned>(v);
    if (id.size() > 4 && id[4] == '-')
        if (const int v = FourHex(id, 0); v >= 0) return static_cast<unsigned>(v);
    return 0;
}

}  // namespace cw
