// On a trigger box a little larger than a breakable object: a moving body that reaches it frees
// every piece of the breakable before the solid contact. Frozen pieces are kinematic, so a piece
// released by its own contact has already stopped the car dead in that physics step, and the
// pieces it did not touch would stay frozen as a wall behind it.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_BreakableRelease : public Component {
public:
    void OnTriggerEnter(Collider& other) override;

    static void Reflect(TypeBuilder<QV_BreakableRelease>& t);
};

}  // namespace cw
