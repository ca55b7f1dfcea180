/*
 * Splits an alignment into column and row, which relies on TextAnchor listing its values row by
 * row, three to a row.
 */
#include "platform/ui/Text.h"

namespace cw {

TextHAlign Text::hAlign() const {
    // MiddleRight is 5: 5 % 3 = 2 gives Right, and 5 / 3 = 1 gives Middle.
    switch (static_cast<int>(alignment) % 3) {
        case 0:
            return TextHAlign::Left;
        case 1:
            return TextHAlign::Center;
        default:
            return TextHAlign::Right;
    }
}

TextVAlign Text::vAlign() const {
    switch (static_cast<int>(alignment) / 3) {
        case 0:
            return TextVAlign::Top;
        case 1:
            return TextVAlign::Middle;
        default:
            return TextVAlign::Bottom;
    }
}

}  // namespace cw
