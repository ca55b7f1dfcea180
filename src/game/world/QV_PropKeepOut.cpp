#include "game/world/QV_PropKeepOut.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/world/QV_Prop.h"
#include "game/world/QV_PropsManager.h"
#include "platform/physics/BoxCollider.h"

namespace cw {
namespace {

// Whether the collider overlaps `b` seen from above (props stand on the ground and turn about the
// vertical): for a box, the separating-axis test of the two rectangles, as the box is turned; for
// other shapes, their world box.
bool Overlaps(const Collider& c, const Bounds& b) {
    const auto* box = dynamic_cast<const BoxCollider*>(&c);
    if (!box) return c.bounds().Intersects(b);
    const Transform& t = box->transform();
    const Vec3 local = box->center.get(), half = box->size.get() * 0.5f;
    const Vec3 centre = t.TransformPoint(local);
    const Vec3 ax = t.TransformPoint(local + Vec3(half.x, 0, 0)) - centre;
    const Vec3 az = t.TransformPoint(local + Vec3(0, 0, half.z)) - centre;
    const Vec2 u(ax.x, ax.z), v(az.x, az.z), d(centre.x - b.center.x, centre.z - b.center.z);
    const Vec2 e(b.extents().x, b.extents().z);
    if (std::fabs(d.x) > e.x + std::fabs(u.x) + std::fabs(v.x)) return false;
    if (std::fabs(d.y) > e.y + std::fabs(u.y) + std::fabs(v.y)) return false;
    for (const Vec2& axis : {u, v}) {
        const float len = glm::length(axis);
        if (len <= 0) continue;
        const Vec2 n = axis / len;
        const float reach =
            e.x * std::fabs(n.x) + e.y * std::fabs(n.y) + std::fabs(glm::dot(u, n)) + std::fabs(glm::dot(v, n));
        if (std::fabs(glm::dot(d, n)) > reach) return false;
    }
    return true;
}

}  // namespace

void QV_PropKeepOut::Update() {
    // The scatter places its clones in its Start, before the first frame's updates.
    if (!scatter || scatter->spawnedProps.empty()) return;
    ClearProps();
    SetEnabled(false);
}

int QV_PropKeepOut::ClearProps() {
    if (!scatter) return 0;
    std::vector<Bounds> keep;
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
        if (c->isTrigger) continue;
        Bounds b = c->bounds();
        b.size += Vec3(2 * margin);
        keep.push_back(b);
    }
    auto over = [&](const QV_Prop& prop) {
        for (Collider* c : prop.gameObject().GetComponentsInChildren<Collider>())
            if (!c->isTrigger && std::any_of(keep.begin(), keep.end(), [&](const Bounds& b) { return Overlaps(*c, b); }))
                return true;
        return false;
    };
    int hidden = 0;
    for (auto& prop : scatter->spawnedProps) {
        if (!prop || !prop->gameObject().activeInHierarchy() || !over(*prop)) continue;
        prop->gameObject().SetActive(false);
        ++hidden;
    }
    return hidden;
}

}  // namespace cw
