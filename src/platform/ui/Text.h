// Text: a label drawn inside its rectangle. Sizes are layout units (scaled like the rest of the
// canvas). Texts are not raycast targets unless set so: a label on a button lets the press reach
// the button either way, and a caption over a control should not swallow it.
#pragma once

#include <string>

#include "platform/draw2d/Draw2D.h"
#include "platform/ui/Graphic.h"

namespace cw {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
template <>
struct EnumNames<TextAnchor> {
    static inline const std::pair<const char*, TextAnchor> values[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 24;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = false;  // break lines at spaces to stay inside the rect
    float outline = 0;  // outline width in layout units; 0 = none
    Color outlineColor{0, 0, 0, 1};

    void SetText(std::string s) { text = std::move(s); }

    TextHAlign hAlign() const;
    TextVAlign vAlign() const;

    static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace cw
