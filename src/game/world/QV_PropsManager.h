// The prop scatterer of a level: before its first frame it places clones of each prop template at
// random points of its spawn areas, turned at random about the vertical, and hides every clone
// that would overlap one placed before it. There is no retry.
#pragma once

#include <vector>

#include "game/world/QV_PropData.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class BoxCollider;
class QV_Prop;

class QV_PropsManager : public Component {
public:
    std::vector<Ref<BoxCollider>> spawnableAreas;  // only their world boxes' x and z extents count
    std::vector<QV_PropData> props;
    std::vector<Ref<QV_Prop>> spawnedProps;  // every clone, hidden ones included, in placement order
    int totalProps = 0;

    void Start() override;
    void Spawn();

    // (x, 0, z) drawn in a random spawn area.
    Vec3 GetRandomPosition();
    // Whether the box overlaps (by the clipping rule) a visible clone placed earlier.
    bool CheckIfClipping(BoxCollider* propBound) const;

    static void Reflect(TypeBuilder<QV_PropsManager>& t);
};

}  // namespace cw
