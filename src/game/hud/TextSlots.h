// Designer texts with slots the game fills in ("All {waves} waves cleared!").
#pragma once

#include <string>
#include <string_view>

namespace cw {

// `text` with every `slot` (written with its braces) replaced by `value`.
inline std::string FillSlot(std::string text, std::string_view slot, std::string_view value) {
    for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size()))
        text.replace(at, slot.size(), value);
    return text;
}

}  // namespace cw
