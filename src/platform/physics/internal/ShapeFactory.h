// Bullet shapes for collider shapes, and the compounds that hold them.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/Collider.h"

namespace cw {

// The shape scaled by the transform's (absolute) scale, with sizes kept above a millimetre.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const Vec3& scale);
bool SameShape(const ColliderShape& a, const ColliderShape& b);
// A compound of one child at its origin (a static or trigger collider's object).
std::unique_ptr<btCompoundShape> MakeSingleCompound(btCollisionShape& child);

}  // namespace cw
