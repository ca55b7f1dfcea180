#include "platform/ui/Text.h"

#include "platform/content/Reflect.h"

namespace cw {

TextHAlign Text::hAlign() const {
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

void Text::Reflect(TypeBuilder<Text>& t) {
    ReflectGraphic(t);
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("wrap", &Text::wrap)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Op("SetText", &Text::SetText);
}
}  // namespace cw
