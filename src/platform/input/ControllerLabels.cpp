#include "platform/input/ControllerLabels.h"

#include <array>
#include <cctype>

namespace cw {
namespace {

struct Labels {
    std::string_view button;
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

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

// Four hex digits at `at`, not part of a longer run of them; -1 otherwise.
int FourHex(std::string_view s, size_t at) {
    if (at + 4 > s.size() || (at > 0 && HexDigit(s[at - 1]) >= 0) || (at + 4 < s.size() && HexDigit(s[at + 4]) >= 0))
        return -1;
    int v = 0;
    for (size_t i = at; i < at + 4; ++i) {
        const int d = HexDigit(s[i]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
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
    if (const size_t at = id.find(kVendor); at != std::string_view::npos)
        if (const int v = FourHex(id, at + kVendor.size()); v >= 0) return static_cast<unsigned>(v);
    if (id.size() > 4 && id[4] == '-')
        if (const int v = FourHex(id, 0); v >= 0) return static_cast<unsigned>(v);
    return 0;
}

}  // namespace cw
