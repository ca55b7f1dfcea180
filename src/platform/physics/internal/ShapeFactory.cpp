/*
 * Builds Bullet shapes from collider descriptions, with the scale baked into their dimensions.
 * Negative scales count as positive, and tiny sizes are raised to a small minimum so that no box,
 * sphere or capsule radius reaches zero.
 */
#include "platform/physics/internal/ShapeFactory.h"

#include <algorithm>

#include "platform/physics/internal/Records.h"

namespace cw {

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const Vec3& scale) {
    const Vec3 a = glm::abs(scale);
    std::unique_ptr<btCollisionShape> out;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 h = glm::max(s.halfExtents * a, Vec3(1e-3f));
            out = std::make_unique<btBoxShape>(ToBt(h));
            // Keep the margin inside small boxes so they do not grow.
            out->setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
            break;
        }
        // The plane faces local +Y through the origin and ignores scale.
        case ColliderShape::Kind::Plane:
            out = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
            break;
        case ColliderShape::Kind::Sphere:
            out = std::make_unique<btSphereShape>(std::max(1e-3f, s.radius * std::max({a.x, a.y, a.z})));
            break;
        case ColliderShape::Kind::Capsule: {
            const int d = std::clamp(s.direction, 0, 2);
            const float axisScale = a[d];
            // The radius follows the larger scale of the two other axes: for d = 1 these are z and
            // x.
            const float radScale = std::max(a[(d + 1) % 3], a[(d + 2) % 3]);
            const float r = std::max(1e-3f, s.radius * radScale);
            // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 gives 1. A
            // height below the diameter gives 0, a sphere.
            const float cyl = std::max(0.0f, s.height * axisScale - 2 * r);
            if (d == 0)
                out = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (d == 1)
                out = std::make_unique<btCapsuleShape>(r, cyl);
            else
                out = std::make_unique<btCapsuleShapeZ>(r, cyl);
            break;
        }
    }
    return out;
}

bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
           a.direction == b.direction;
}

// The compound does not own the child, which must outlive it.
std::unique_ptr<btCompoundShape> MakeSingleCompound(btCollisionShape& child) {
    auto c = std::make_unique<btCompoundShape>(false, 1);
    c->addChildShape(btTransform::getIdentity(), &child);
    return c;
}

}  // namespace cw
