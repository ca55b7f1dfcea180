// UIImage: a filled, optionally rounded rectangle of one colour, or of a blend from `color` at its
// left ("Horizontal") or top ("Vertical") edge to `gradientColor` at the other. Data files name it
// "Image".
#pragma once

#include <utility>

#include "platform/draw2d/Draw2D.h"
#include "platform/ui/Graphic.h"

namespace cw {

template <>
struct EnumNames<RectGradient> {
    static inline const std::pair<const char*, RectGradient> values[] = {
        {"None", RectGradient::None}, {"Horizontal", RectGradient::Horizontal}, {"Vertical", RectGradient::Vertical}};
};

class UIImage : public Graphic {
public:
    float cornerRadius = 0;  // layout units
    RectGradient gradient = RectGradient::None;
    Color gradientColor{1, 1, 1, 1};

    static void Reflect(TypeBuilder<UIImage>& t);
};

}  // namespace cw
