// Bullet-side records of the physics world. Only physics and vehicle sources include this.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace cw {

class Rigidbody;
struct BodyRec;

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// btCollisionObject user index: what its user pointer is.
enum ObjectKind : int { kQueryProbe = 0, kBodyObject = 1, kLoneObject = 2 };

struct ColliderRec {
    Collider* collider = nullptr;  // null once the collider left the world (freed at the next sync)
    bool trigger = false;
    BodyRec* body = nullptr;         // solid collider: the body whose compound holds it
    BodyRec* triggerBody = nullptr;  // trigger: the body it rides on (never reports that body)
    std::unique_ptr<btCollisionShape> shape;
    ColliderShape built;
    Vec3 builtScale{1};
    bool hasShape = false;
    int layer = 0;  // the object's layer when its pairs were last filtered
    // A static or trigger collider is its own collision object.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> object;
    btTransform local = btTransform::getIdentity();  // within the body's compound
    Vec3 localCenter{0};                             // the collider's centre when `local` was taken
};

struct BodyRec {
    Rigidbody* rb = nullptr;  // null once the body left the world
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // a body without colliders still moves, touching nothing
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRec*> children;
    bool inWorld = false;
    bool compoundDirty = true;
    // Settings applied to Bullet, compared each sync with the component's fields.
    float mass = -1, drag = -1, angularDrag = -1;
    bool kinematic = false, gravity = true;
    Vec3 angularFactor{1};
    Vec3 com{0};
    Vec3 velocityBefore{0};  // for contact reports
    Vec3 kinematicVelocity{0};
    btVector3 stepOrigin{0, 0, 0};  // where the body was at the last step
    bool inWorldOnce = false;
    bool dynamic() const { return rb && !kinematic; }
};

// The step's view of a collider pair in contact.
struct PairKey {
    const ColliderRec* a;
    const ColliderRec* b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        const auto x = reinterpret_cast<uintptr_t>(k.a), y = reinterpret_cast<uintptr_t>(k.b);
        return std::hash<uintptr_t>{}(x ^ (y * 0x9E3779B97F4A7C15ull));
    }
};

}  // namespace cw

namespace cw {

class PhysicsWorld;

// For the vehicle: the Bullet world and a body (null while the body is not in the world).
btDiscreteDynamicsWorld& BulletWorldOf(PhysicsWorld& w);
btRigidBody* BulletBodyOf(const Rigidbody& rb);
// Nearest solid hit on a segment, skipping `ignore` and layers outside `mask`.
bool BulletRay(PhysicsWorld& w, const btVector3& from, const btVector3& to, const btCollisionObject* ignore,
               uint32_t mask, btVector3& point, btVector3& normal, btScalar& fraction);

}  // namespace cw
