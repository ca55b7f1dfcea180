// On level dressing that is not one of the scatter's props (a street lamp): hides every clone the
// scatter placed over it. Once the scatter has placed its clones, any visible clone with a solid
// collider that overlaps, seen from above, the box of one of the object's solid colliders grown by
// `margin` on every side is hidden. The clones' footprint boxes, which keep props apart with room
// to spare (a house's yard), do not count.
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
