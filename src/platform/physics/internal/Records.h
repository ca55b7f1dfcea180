// The world's records of bodies and colliders, with what was last given to Bullet. Only physics
// sources include this.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace cw {

class PairFilter;
class Rigidbody;
struct BodyRec;

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// btCollisionObject user index: what its user pointer is (nothing, a BodyRec, a ColliderRec).
enum ObjectKind : int { kQueryProbe = 0, kBodyObject = 1, kLoneObject = 2 };

struct ColliderRec {
    // What Bullet's compound child callbacks read, side by side: they run for every child pair.
    Collider* collider = nullptr;  // null once the collider left the world (freed at the next sync)
    const PairFilter* filter = nullptr;  // the world's
    bool trigger = false;
    int objectLayer = 0;  // the object's layer, kept current by the world's layer hook as code writes it
    Transform* transform = nullptr;  // the collider's, kept at hand for the walks over every record
    uint64_t order = 0;            // registration order: orders a pair's sides whatever the addresses
    size_t index = 0;              // place in the world's list, which syncs walk in order
    BodyRec* body = nullptr;         // solid collider: the body whose compound holds it
    BodyRec* triggerBody = nullptr;  // trigger: the body it rides on (never reports that body)
    std::unique_ptr<btCollisionShape> shape;
    ColliderShape built;
    Vec3 builtScale{1};
    bool hasShape = false;
    int layer = 0;  // the object's layer when its pairs were last filtered
    bool noted = false;  // code wrote its settings or its object's layer since the fields were last looked at
    uint64_t pose = 0;          // the transform's pose version when last synced
    uint64_t scaleChecked = 0;  // the pose version whose scale was last compared with builtScale
    // A static or trigger collider is its own collision object.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> object;
    btTransform local = btTransform::getIdentity();  // within the body's compound
    Vec3 localCenter{0};  // the collider's centre when `local` (or a lone object's pose) was taken
};

struct BodyRec {
    Rigidbody* rb = nullptr;  // null once the body left the world
    Transform* transform = nullptr;  // the body's, kept at hand for the walks over every record
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // a body without colliders still moves, touching nothing
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRec*> children;
    // What code does not move but its write-back does: static and trigger colliders at or below
    // its object, and bodies below it.
    std::vector<ColliderRec*> riders;
    std::vector<BodyRec*> riderBodies;
    bool inWorld = false;
    bool compoundDirty = true;
    size_t index = 0;  // place in the world's list, which syncs walk in order
    // Settings applied to Bullet, compared each sync with the component's fields.
    float mass = -1, drag = -1, angularDrag = -1;
    bool kinematic = false, gravity = true;
    Vec3 angularFactor{1};
    Vec3 com{0};
    uint64_t pose = 0;       // the transform's pose version when last synced or written back
    Vec3 velocityBefore{0};  // for contact reports
    Vec3 kinematicVelocity{0};
    btVector3 stepOrigin{0, 0, 0};  // where the body was at the last step
    bool inWorldOnce = false;
    bool noted = false;  // code wrote its settings or asked for a velocity, force or sleep before it was live
    bool dynamic() const { return rb && !kinematic; }
};

// What a Bullet collision object stands for.
inline BodyRec* BodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kBodyObject ? static_cast<BodyRec*>(o->getUserPointer()) : nullptr;
}
inline ColliderRec* LoneOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kLoneObject ? static_cast<ColliderRec*>(o->getUserPointer()) : nullptr;
}
inline ColliderRec* RecOf(const btCollisionShape* s) { return static_cast<ColliderRec*>(s->getUserPointer()); }
// The collider behind child `index` of an object's compound (a lone collider is the object itself).
ColliderRec* ChildRec(const btCollisionObject* o, int index);

}  // namespace cw
