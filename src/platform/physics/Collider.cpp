/*
 * Ties a collider to the physics world while it is enabled, finds the body it belongs to and
 * computes its world box. Enabling adds it to the world and disabling removes it; while record_ is
 * set, writes to its settings are passed on to the world. The body lookup and the box read the
 * scene directly, so neither needs a sync first.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace cw {

void Collider::OnEnable() {
    if (auto* w = engine().system<PhysicsWorld>()) w->Add(*this);
}
void Collider::OnDisable() {
    if (auto* w = engine().system<PhysicsWorld>()) w->Remove(*this);
}

void Collider::OnFieldWritten() {
    if (record_)
        if (auto* w = engine().system<PhysicsWorld>()) w->Note(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    const Scene& scene = gameObject().scene();
    // The walk up the ancestors is repeated only when the scene or its hierarchy count differs
    // from the cached one.
    if (bodiesScene_ != &scene || bodiesAt_ != scene.hierarchyChanges()) {
        bodiesAbove_.clear();
        for (const Transform* t = &transform(); t; t = t->parent())
            for (auto& c : t->gameObject().components())
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) bodiesAbove_.push_back(rb);
        bodiesScene_ = &scene;
        bodiesAt_ = scene.hierarchyChanges();
    }
    // Enabled state is not part of the cache, so it is tested on every call.
    for (Rigidbody* rb : bodiesAbove_)
        if (rb->enabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    const ColliderShape s = shape();
    const Mat4& m = transform().localToWorld();
    const Vec3 scale = glm::abs(transform().lossyScale());
    // A plane's `center` lies on its surface, so the slab's middle sits half a thickness below it.
    const Vec3 offset = s.kind == ColliderShape::Kind::Plane ? Vec3(0, -s.halfExtents.y, 0) : Vec3(0);
    const Vec3 c = Vec3(m * Vec4(center.get() + offset, 1));
    switch (s.kind) {
        case ColliderShape::Kind::Box:
        case ColliderShape::Kind::Plane: {
            // Extents of the rotated, scaled box: |M| applied to the half sizes.
            const glm::mat3 r(m);
            const Vec3 h = s.halfExtents;
            const Vec3 e = glm::abs(r[0]) * h.x + glm::abs(r[1]) * h.y + glm::abs(r[2]) * h.z;
            return Bounds(c, e * 2.0f);
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere stays a sphere under uneven scale, taking the largest: radius 0.5 at scale
            // (1, 3, 2) gives 1.5.
            const float r = s.radius * std::max({scale.x, scale.y, scale.z});
            return Bounds(c, Vec3(2 * r));
        }
        case ColliderShape::Kind::Capsule: {
            const int d = std::clamp(s.direction, 0, 2);
            const float r = s.radius * std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
            // Distance from the centre to each cap's centre: height 2 and radius 0.5 at scale 1
            // give 0.5. It stops at zero when the scaled caps are longer than the capsule.
            const float half = std::max(0.0f, 0.5f * s.height * scale[d] - r);
            Vec3 axis(0);
            axis[d] = 1;
            // Uses the rotation alone, as `half` already includes the scale.
            const Vec3 a = transform().rotation() * axis * half;
            Bounds b(c + a, Vec3(2 * r));
            b.Encapsulate(Bounds(c - a, Vec3(2 * r)));
            return b;
        }
    }
    return Bounds(c, Vec3(0));
}

}  // namespace cw
