// On level dressing that is not one of the scatter's props (a street lamp): hides every clone the
// scatter placed over it, as the scatter hides a clone placed over another. In the frame the
// scatter places its clones, while their footprint boxes are still there, any visible clone whose
// footprint overlaps the box of one of the object's solid colliders (grown by `margin` on every
// side) is hidden.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_PropsManager;

class QV_PropKeepOut : public Component {
public:
    Ref<QV_PropsManager> scatter;
    float margin = 0.5f;  // m

    void Update() override;
    // Hides the clones over this object now; returns how many.
    int ClearProps();

    static void Reflect(TypeBuilder<QV_PropKeepOut>& t);
};

}  // namespace cw
