// Graphic: something a canvas draws (an image or a text). Raycast targets are what the pointer
// hits; a hit goes to the nearest button or slider on the graphic's object or its ancestors.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // The colour multiplier of the button or slider that targets this graphic (run time).
    Color tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

protected:
    template <class T>
    static void ReflectGraphic(TypeBuilder<T>& t) {
        t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

private:
    Color tint_{1, 1, 1, 1};
};

}  // namespace cw
