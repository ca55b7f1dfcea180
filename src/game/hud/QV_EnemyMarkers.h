// Markers at the screen edge pointing at the zombies the main camera does not see: a clone of
// `marker` (kept inactive as the pattern) per off-screen zombie, nearest first up to
// `maxMarkers`, placed where the line from the screen centre toward the zombie leaves the
// screen, `margin` layout units inside, stepping along the edge where markers would cover one
// another. The component sits on a UI object that fills the screen;
// each marker's first text shows the distance in metres.
#pragma once

#include <vector>

#include "platform/content/Reflect.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class Camera;
class UIRect;

class QV_EnemyMarkers : public Component {
public:
    Ref<UIRect> marker;
    int maxMarkers = 8;
    float margin = 40;  // layout units between a marker's centre and the screen edge

    // Where the marker for `world` goes, as an offset from the screen centre in units of the half
    // screen ((1, 0) = middle of the right edge); false when the point is on screen.
    static bool EdgeDirection(const Camera& cam, float aspect, const Vec3& world, Vec2& out);

    size_t shown() const;
    const std::vector<Ref<UIRect>>& markers() const { return markers_; }

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<QV_EnemyMarkers>& t);

private:
    Vec2 Unstack(Vec2 p, Vec2 edge, Vec2 size, Vec2 half, size_t count) const;
    std::vector<Ref<UIRect>> markers_;
};

}  // namespace cw
