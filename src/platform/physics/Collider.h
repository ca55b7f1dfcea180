// Collider: a shape on an object. Solid colliders join the compound shape of the nearest
// Rigidbody on their object or above it, or form static geometry when there is none. Triggers
// detect overlaps only and follow their transform.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/WatchedField.h"
#include "platform/physics/Bounds.h"

namespace cw {

class Rigidbody;
struct ColliderRec;

// A collider's shape in its own frame, before the transform's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Plane } kind = Kind::Box;
    Vec3 halfExtents{0.5f};  // box; plane: half its extent in x and z, half its nominal thickness in y
    float radius = 0.5f;     // sphere, capsule
    float height = 2;        // capsule, end to end
    int direction = 1;       // capsule axis: 0 x, 1 y, 2 z
};

class Collider : public Component {
public:
    // Shape settings (these and the shapes' own) tell the physics world when written; it takes them
    // in at the next step.
    template <class T>
    using Setting = WatchedField<T, Collider>;
    Setting<bool> isTrigger{this, false};
    Setting<Vec3> center{this, Vec3(0)};  // shape centre in the object's local frame

    // The world axis-aligned box around the shape as posed now.
    Bounds bounds() const;
    // Nearest enabled Rigidbody on this object or its ancestors; null for static colliders.
    Rigidbody* attachedRigidbody() const;
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    template <class T>
    static void ReflectBase(TypeBuilder<T>& t) {
        t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
    }

private:
    friend class PhysicsWorld;
    template <class, class>
    friend class WatchedField;
    void OnFieldWritten();
    ColliderRec* record_ = nullptr;  // the world's record while registered
    // The bodies on this object and above it, nearest first, as of the scene's hierarchy count
    // `bodiesAt_`: contact reports ask for the attached body of every collider they name.
    mutable std::vector<Rigidbody*> bodiesAbove_;
    mutable const Scene* bodiesScene_ = nullptr;
    mutable uint64_t bodiesAt_ = 0;
};

}  // namespace cw
