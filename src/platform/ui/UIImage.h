// UIImage: a filled, optionally rounded rectangle of one colour. Data files name it "Image".
#pragma once

#include "platform/ui/Graphic.h"

namespace cw {

class UIImage : public Graphic {
public:
    float cornerRadius = 0;  // layout units

    static void Reflect(TypeBuilder<UIImage>& t);
};

}  // namespace cw
