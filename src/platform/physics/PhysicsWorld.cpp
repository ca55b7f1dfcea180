#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>

#include "platform/content/Content.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/BulletWorld.h"

namespace cw {
namespace {

using Clock = std::chrono::steady_clock;

bool LayersCollide(int a, int b) {
    Engine* e = Engine::TryGet();
    if (!e || a < 0 || b < 0 || a > 31 || b > 31) return true;
    return e->content().project().LayersCollide(a, b);
}

ColliderRec* ChildRec(const btCollisionObject* o, int index) {
    if (!o || o->getUserIndex() == kQueryProbe) return nullptr;
    if (o->getUserIndex() == kLoneObject) return static_cast<ColliderRec*>(o->getUserPointer());
    if (!o->getCollisionShape()->isCompound()) return nullptr;  // checked before the downcast
    const auto* cs = static_cast<const btCompoundShape*>(o->getCollisionShape());
    if (index < 0 || index >= cs->getNumChildShapes()) return nullptr;
    return static_cast<ColliderRec*>(cs->getChildShape(index)->getUserPointer());
}

// Child shapes of two compounds: triggers never touch triggers; the layer matrix decides the rest.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* a = static_cast<const ColliderRec*>(s0->getUserPointer());
    const auto* b = static_cast<const ColliderRec*>(s1->getUserPointer());
    if (!a || !b) return true;
    if (!a->collider || !b->collider) return false;
    if (a->trigger && b->trigger) return false;
    return LayersCollide(a->collider->gameObject().layer, b->collider->gameObject().layer);
}

// Unity-style drag (v /= 1 + d dt each step) as Bullet's per-second damping factor.
float DampingFor(float drag, float dt) {
    if (drag <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(c.center)));
}

btTransform BodyFrame(const Rigidbody& rb) {
    const Transform& t = rb.transform();
    return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(rb.centerOfMass)));
}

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
        case ColliderShape::Kind::Plane:
            out = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
            break;
        case ColliderShape::Kind::Sphere:
            out = std::make_unique<btSphereShape>(std::max(1e-3f, s.radius * std::max({a.x, a.y, a.z})));
            break;
        case ColliderShape::Kind::Capsule: {
            const int d = std::clamp(s.direction, 0, 2);
            const float axisScale = a[d];
            const float radScale = std::max(a[(d + 1) % 3], a[(d + 2) % 3]);
            const float r = std::max(1e-3f, s.radius * radScale);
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

bool NearlySame(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

// A transform only flags a change when its cached pose is clean, so clean it before clearing the flag:
// otherwise the next move by code would go unnoticed.
void ClearChanged(Transform& t) {
    if (!t.hasChanged) return;
    (void)t.localToWorld();
    t.hasChanged = false;
}

Rigidbody* NearestRegisteredBody(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

}  // namespace

// ---- the world's state ----
struct PhysicsWorldImpl {
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
            const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
            return PhysicsWorldImpl::PairWanted(o0, o1);
        }
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;

    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<std::unique_ptr<ColliderRec>> colliders;
    bool structureDirty = false;
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // kept until Bullet no longer sees them
    std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds;
    std::vector<PairKey> touching;     // last step's solid contacts
    std::vector<PairKey> overlapping;  // last step's trigger overlaps, sorted
    // The step's scratch, kept to spare the allocations.
    struct SolidFound {
        PairKey key;
        bool entered;                        // not touching at the last step
        std::vector<ContactPoint> contacts;  // normals toward key.a; only when entered
    };
    std::vector<SolidFound> solidFound;
    std::vector<PairKey> triggerFound;
    // Open-addressed pair -> index; a slot is empty unless stamped with the table's generation, so
    // the table is never cleared between steps.
    struct PairTable {
        struct Slot {
            PairKey key{nullptr, nullptr};
            uint32_t index = 0, gen = 0;
        };
        std::vector<Slot> slots;
        uint32_t gen = 0;

        void Reset(size_t keys) {
            size_t cap = std::max<size_t>(slots.size(), 16);
            while (cap < 2 * keys) cap *= 2;
            if (++gen == 0 || cap != slots.size()) {
                gen = 1;
                slots.assign(cap, Slot{});
            }
        }
        // The index stored for `k`, and whether it was missing (then it now holds `next`).
        std::pair<uint32_t, bool> FindOrAdd(const PairKey& k, uint32_t next) {
            const size_t mask = slots.size() - 1;
            for (size_t i = PairKeyHash{}(k)&mask;; i = (i + 1) & mask) {
                Slot& slot = slots[i];
                if (slot.gen != gen) {
                    slot = {k, next, gen};
                    return {next, true};
                }
                if (slot.key == k) return {slot.index, false};
            }
        }
        bool Has(const PairKey& k) const {
            if (slots.empty()) return false;
            const size_t mask = slots.size() - 1;
            for (size_t i = PairKeyHash{}(k)&mask;; i = (i + 1) & mask) {
                const Slot& slot = slots[i];
                if (slot.gen != gen) return false;
                if (slot.key == k) return true;
            }
        }
    };
    PairTable pairIndex;          // this step's pairs -> index in solidFound or triggerFound
    PairTable touchingSet;        // `touching` for look-ups
    bool touchingEdited = false;  // `touching` changed outside a step: rebuild its table

    static bool Has(const std::vector<PairKey>& sorted, const PairKey& k) {
        return std::binary_search(sorted.begin(), sorted.end(), k);
    }
    void IndexTouching() {
        touchingSet.Reset(touching.size());
        for (const PairKey& k : touching) touchingSet.FindOrAdd(k, 0);
        touchingEdited = false;
    }
    double simulateSeconds = 0, stepSeconds = 0;
    double outsideSyncSeconds = 0, preStepSyncSeconds = 0;  // syncs asked for between steps
    float lastDt = 0.02f;

    PhysicsWorldImpl() {
        world.setGravity(btVector3(0, -9.81f, 0));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Broadphase boxes reach ahead of a moving body, so a walker stepping a few centimetres a step
        // stays inside its box for several steps instead of re-entering the tree (and re-searching
        // its pairs) on every sync.
        broadphase.setVelocityPrediction(0.5f);
        gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
        gCompoundChildShapePairCallback = &ChildPairAllowed;
    }

    ~PhysicsWorldImpl() {
        for (auto& c : colliders) DropLone(*c);
        for (auto& b : bodies)
            if (b->inWorld) world.removeRigidBody(b->body.get());
    }

    struct Side {
        const BodyRec* body = nullptr;  // the body of a solid collider, or a trigger's carrier
        bool dynamic = false, trigger = false, lone = false, empty = false;
        const ColliderRec* rec = nullptr;
    };
    static Side SideOf(const btCollisionObject* o) {
        Side s;
        if (o->getUserIndex() == kBodyObject) {
            s.body = static_cast<const BodyRec*>(o->getUserPointer());
            s.dynamic = s.body->dynamic();
            s.empty = s.body->children.empty();
        } else if (o->getUserIndex() == kLoneObject) {
            s.lone = true;
            s.rec = static_cast<const ColliderRec*>(o->getUserPointer());
            s.trigger = s.rec->trigger;
            s.body = s.rec->triggerBody;
        }
        return s;
    }
    // Pairs worth a narrow phase: something dynamic or a trigger with a body on one side, never a
    // trigger with the body it rides on, never two triggers.
    static bool PairWanted(const btCollisionObject* o0, const btCollisionObject* o1) {
        if (o0->getUserIndex() == kQueryProbe || o1->getUserIndex() == kQueryProbe) return true;
        const Side a = SideOf(o0), b = SideOf(o1);
        if (a.empty || b.empty) return false;
        if (a.trigger && b.trigger) return false;
        if (a.body && a.body == b.body) return false;
        if (a.lone && b.lone) {
            if (!a.rec->collider || !b.rec->collider) return false;
            if (!LayersCollide(a.rec->collider->gameObject().layer, b.rec->collider->gameObject().layer)) return false;
        }
        if (a.trigger || b.trigger) return a.body || b.body || a.dynamic || b.dynamic;
        return a.dynamic || b.dynamic;
    }

    // ---- records ----
    // Bodies resting on something that leaves must not stay asleep in the air.
    void WakeTouching(const btCollisionObject* o) {
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getBody0() == o) const_cast<btCollisionObject*>(m->getBody1())->activate();
            if (m->getBody1() == o) const_cast<btCollisionObject*>(m->getBody0())->activate();
        }
    }

    void DropLone(ColliderRec& c) {
        if (c.object) WakeTouching(c.object.get());
        if (c.object) world.removeCollisionObject(c.object.get());
        c.object.reset();
        if (c.compound) retiredCompounds.push_back(std::move(c.compound));
    }

    void BuildShape(ColliderRec& c) {
        c.built = c.collider->shape();
        c.builtScale = c.collider->transform().lossyScale();
        c.trigger = c.collider->isTrigger;
        c.layer = c.collider->gameObject().layer;
        if (c.shape) retired.push_back(std::move(c.shape));
        c.shape = MakeShape(c.built, c.builtScale);
        c.shape->setUserPointer(&c);
        c.hasShape = true;
    }

    void MakeLone(ColliderRec& c) {
        DropLone(c);
        c.compound = std::make_unique<btCompoundShape>(false, 1);
        c.compound->addChildShape(btTransform::getIdentity(), c.shape.get());
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.compound.get());
        c.object->setWorldTransform(ColliderPose(*c.collider));
        c.object->setUserIndex(kLoneObject);
        c.object->setUserPointer(&c);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c.trigger) {
            flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
            c.object->setActivationState(DISABLE_DEACTIVATION);
        }
        c.object->setCollisionFlags(flags);
        world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }

    void Detach(ColliderRec& c) {
        if (c.body) {
            auto& ch = c.body->children;
            ch.erase(std::remove(ch.begin(), ch.end(), &c), ch.end());
            c.body->compoundDirty = true;
            c.body = nullptr;
        }
        DropLone(c);
    }

    void ForgetPairs(const ColliderRec* c) {
        for (auto* s : {&touching, &overlapping})
            s->erase(std::remove_if(s->begin(), s->end(), [c](const PairKey& k) { return k.a == c || k.b == c; }),
                     s->end());
        touchingEdited = true;
    }

    void ApplyMassProps(BodyRec& b) {
        Rigidbody& rb = *b.rb;
        b.mass = std::max(rb.mass, 1e-4f);
        b.kinematic = rb.isKinematic;
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = b.body->getCollisionShape();
        if (!b.kinematic) {
            if (b.children.empty())
                inertia = btVector3(1, 1, 1) * (0.4f * b.mass * 0.25f);
            else
                shape->calculateLocalInertia(b.mass, inertia);
        }
        b.body->setMassProps(b.kinematic ? 0 : b.mass, inertia);
        int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.body->setCollisionFlags(flags);
        b.body->updateInertiaTensor();
    }

    void ApplySettings(BodyRec& b) {
        Rigidbody& rb = *b.rb;
        b.gravity = rb.useGravity;
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        b.angularFactor = Vec3(rb.freezeRotationX ? 0 : 1, rb.freezeRotationY ? 0 : 1, rb.freezeRotationZ ? 0 : 1);
        b.body->setDamping(DampingFor(rb.drag, lastDt), DampingFor(rb.angularDrag, lastDt));
        b.body->setAngularFactor(ToBt(b.angularFactor));
        int flags = b.body->getFlags();
        flags = rb.useGravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
        b.body->setFlags(flags);
        b.body->setGravity(rb.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    }

    void RebuildCompound(BodyRec& b) {
        if (b.inWorld) WakeTouching(b.body.get());
        if (b.inWorld) world.removeRigidBody(b.body.get());
        b.inWorld = false;
        if (b.compound) retiredCompounds.push_back(std::move(b.compound));
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
        const btTransform frame = BodyFrame(*b.rb);
        const btTransform inv = frame.inverse();
        for (ColliderRec* c : b.children) {
            c->local = inv * ColliderPose(*c->collider);
            c->localCenter = c->collider->center;
            b.compound->addChildShape(c->local, c->shape.get());
        }
        if (b.children.empty()) {
            if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.1f);
            b.body->setCollisionShape(b.placeholder.get());
        } else {
            b.body->setCollisionShape(b.compound.get());
        }
        b.com = b.rb->centerOfMass;
        ApplyMassProps(b);
        ApplySettings(b);
        b.body->setWorldTransform(frame);
        b.body->setInterpolationWorldTransform(frame);
        if (!b.inWorldOnce) b.stepOrigin = frame.getOrigin();
        b.inWorldOnce = true;
        const bool touchesNothing = b.children.empty();
        world.addRigidBody(b.body.get(), touchesNothing ? 0 : btBroadphaseProxy::DefaultFilter,
                           touchesNothing ? 0 : btBroadphaseProxy::AllFilter);
        if (b.kinematic)
            b.body->setActivationState(DISABLE_DEACTIVATION);
        else if (b.body->getActivationState() == DISABLE_DEACTIVATION)
            b.body->forceActivationState(ACTIVE_TAG);
        if (!b.kinematic) b.body->activate(true);  // a changed shape may no longer rest where it slept
        b.inWorld = true;
        b.compoundDirty = false;
    }

    // Re-homes every collider (body compound, static or trigger object) and frees what left.
    void RebuildStructure() {
        structureDirty = false;
        for (size_t i = 0; i < colliders.size();) {
            ColliderRec& c = *colliders[i];
            if (!c.collider) {
                Detach(c);
                ForgetPairs(&c);
                if (c.shape) retired.push_back(std::move(c.shape));
                colliders[i] = std::move(colliders.back());
                colliders.pop_back();
                continue;
            }
            ++i;
        }
        for (size_t i = 0; i < bodies.size();) {
            BodyRec& b = *bodies[i];
            if (!b.rb) {
                for (ColliderRec* c : b.children) c->body = nullptr;
                for (auto& c : colliders)
                    if (c->triggerBody == &b) c->triggerBody = nullptr;
                if (b.inWorld) WakeTouching(b.body.get());
                if (b.inWorld) world.removeRigidBody(b.body.get());
                bodies[i] = std::move(bodies.back());
                bodies.pop_back();
                continue;
            }
            ++i;
        }
        for (auto& cp : colliders) {
            ColliderRec& c = *cp;
            if (!c.hasShape) BuildShape(c);
            Rigidbody* rb = NearestRegisteredBody(*c.collider);
            BodyRec* want = rb ? static_cast<BodyRec*>(PhysicsWorld::RecordOf(*rb)) : nullptr;
            // Planes are ground: static whatever is above them.
            if (c.built.kind == ColliderShape::Kind::Plane && !c.trigger) want = nullptr;
            if (c.trigger) {
                const bool rebuild = !c.object || c.body || c.triggerBody != want;
                if (c.body) Detach(c);
                c.triggerBody = want;
                if (rebuild) MakeLone(c);
            } else {
                c.triggerBody = nullptr;
                if (want == c.body && (want || c.object)) continue;
                Detach(c);
                if (want) {
                    c.body = want;
                    want->children.push_back(&c);
                    want->compoundDirty = true;
                } else {
                    MakeLone(c);
                }
            }
        }
    }

    void Sync() {
        // Shape parameters and trigger flags changed by code.
        for (auto& cp : colliders) {
            ColliderRec& c = *cp;
            if (!c.collider || !c.hasShape) continue;
            const Vec3 scale = c.collider->transform().lossyScale();
            if (const int layer = c.collider->gameObject().layer; layer != c.layer) {
                // Pairs were filtered with the old layer: start them afresh.
                c.layer = layer;
                if (c.body)
                    c.body->compoundDirty = true;
                else if (c.object)
                    MakeLone(c);
            }
            if (c.collider->isTrigger != c.trigger) {
                structureDirty = true;
                Detach(c);
                BuildShape(c);
            } else if (!SameShape(c.collider->shape(), c.built) || scale != c.builtScale) {
                BuildShape(c);
                if (c.body)
                    c.body->compoundDirty = true;
                else if (c.object)
                    MakeLone(c);
            }
        }
        if (structureDirty) RebuildStructure();
        for (auto& bp : bodies) {
            BodyRec& b = *bp;
            Rigidbody& rb = *b.rb;
            if (b.compoundDirty || rb.centerOfMass != b.com) {
                RebuildCompound(b);
                ApplyPending(b);
                continue;
            }
            if (rb.isKinematic != b.kinematic || std::max(rb.mass, 1e-4f) != b.mass) {
                world.removeRigidBody(b.body.get());
                ApplyMassProps(b);
                world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
                if (b.kinematic)
                    b.body->setActivationState(DISABLE_DEACTIVATION);
                else
                    b.body->forceActivationState(ACTIVE_TAG);
                b.body->activate(true);
            }
            const Vec3 af(rb.freezeRotationX ? 0 : 1, rb.freezeRotationY ? 0 : 1, rb.freezeRotationZ ? 0 : 1);
            if (rb.useGravity != b.gravity || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
                af != b.angularFactor)
                ApplySettings(b);
            ApplyPending(b);
        }
        // Poses moved by code.
        for (auto& bp : bodies) {
            BodyRec& b = *bp;
            Transform& t = b.rb->transform();
            if (t.hasChanged) {
                const btTransform frame = BodyFrame(*b.rb);
                if (!b.kinematic) b.body->activate(true);
                b.body->setWorldTransform(frame);
                b.body->setInterpolationWorldTransform(frame);
                if (b.inWorld) world.updateSingleAabb(b.body.get());
            }
            bool childMoved = false;
            for (size_t i = 0; i < b.children.size(); ++i) {
                ColliderRec& c = *b.children[i];
                if (!c.collider->transform().hasChanged) continue;
                // On the body's own object its place in the body moves only with its centre (scale and the
                // centre of mass rebuild the compound), however the object moves.
                if (&c.collider->transform() == &t && c.collider->center == c.localCenter) continue;
                c.localCenter = c.collider->center;
                const btTransform local = b.body->getWorldTransform().inverse() * ColliderPose(*c.collider);
                if (!NearlySame(local, c.local)) {
                    c.local = local;
                    b.compound->updateChildTransform(static_cast<int>(i), local, false);
                    childMoved = true;
                }
            }
            if (childMoved) {
                b.compound->recalculateLocalAabb();
                if (!b.kinematic) b.body->activate(true);
                if (b.inWorld) world.updateSingleAabb(b.body.get());
            }
        }
        for (auto& cp : colliders) {
            ColliderRec& c = *cp;
            if (!c.object || !c.collider->transform().hasChanged) continue;
            c.object->setWorldTransform(ColliderPose(*c.collider));
            world.updateSingleAabb(c.object.get());
        }
        for (auto& b : bodies) ClearChanged(b->rb->transform());
        retired.clear();
        retiredCompounds.clear();
        for (auto& c : colliders)
            if (c->collider) ClearChanged(c->collider->transform());
    }

    void ApplyPending(BodyRec& b) {
        Rigidbody& rb = *b.rb;
        if (rb.velocity_ != Vec3(0) || rb.angularVelocity_ != Vec3(0)) {
            b.body->setLinearVelocity(ToBt(rb.velocity_));
            b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
            rb.velocity_ = rb.angularVelocity_ = Vec3(0);
            b.body->activate(true);
        }
        if (b.kinematic) {
            rb.pendingForce_ = rb.pendingImpulse_ = rb.pendingTorque_ = rb.pendingAngularImpulse_ = Vec3(0);
        } else if (rb.pendingForce_ != Vec3(0) || rb.pendingImpulse_ != Vec3(0) || rb.pendingTorque_ != Vec3(0) ||
                   rb.pendingAngularImpulse_ != Vec3(0)) {
            b.body->applyCentralForce(ToBt(rb.pendingForce_));
            b.body->applyCentralImpulse(ToBt(rb.pendingImpulse_));
            b.body->applyTorque(ToBt(rb.pendingTorque_));
            b.body->applyTorqueImpulse(ToBt(rb.pendingAngularImpulse_));
            rb.pendingForce_ = rb.pendingImpulse_ = rb.pendingTorque_ = rb.pendingAngularImpulse_ = Vec3(0);
            b.body->activate(true);
        }
        if (rb.sleepRequested_) {
            rb.sleepRequested_ = false;
            if (!b.kinematic) {
                b.body->setLinearVelocity(btVector3(0, 0, 0));
                b.body->setAngularVelocity(btVector3(0, 0, 0));
                b.body->forceActivationState(ISLAND_SLEEPING);
            }
        }
    }

    void WriteBack() {
        for (auto& bp : bodies) {
            BodyRec& b = *bp;
            if (!b.dynamic() || !b.body->isActive()) continue;
            const btTransform& w = b.body->getWorldTransform();
            Transform& t = b.rb->transform();
            const Quat r = FromBt(w.getRotation());
            const Vec3 offset = r * (t.lossyScale() * b.com);
            if (t.parent())
                t.SetPositionAndRotation(FromBt(w.getOrigin()) - offset, r);
            else
                t.SetLocalPose(FromBt(w.getOrigin()) - offset, r);
            ClearChanged(t);
            for (ColliderRec* c : b.children) ClearChanged(c->collider->transform());
        }
    }

    // ---- callbacks ----
    struct Event {
        enum Kind { CollisionEnter, TriggerEnter, TriggerStay } kind;
        Ref<Collider> self, other;
        Collision collision;  // CollisionEnter: what `self`'s side is told
    };

    static Vec3 VelocityOf(const ColliderRec& c) {
        const BodyRec* b = c.body;
        if (!b || !b->rb) return Vec3(0);
        return b->velocityBefore;
    }

    void CollectEvents(std::vector<Event>& events) {
        // Pairs in order of first appearance; contact points are gathered only for pairs that
        // start touching this step, since nothing else reads them.
        solidFound.clear();
        triggerFound.clear();
        const int n = dispatcher.getNumManifolds();
        size_t points = 0;
        for (int i = 0; i < n; ++i) points += dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
        pairIndex.Reset(points);
        if (touchingEdited) IndexTouching();
        PairKey lastKey{nullptr, nullptr};
        uint32_t lastAt = 0;
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int np = m->getNumContacts();
            if (np == 0) continue;
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            for (int j = 0; j < np; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                const ColliderRec* a = ChildRec(o0, pt.m_index0);
                const ColliderRec* b = ChildRec(o1, pt.m_index1);
                if (!a || !b || !a->collider || !b->collider || a == b) continue;
                const bool trig = a->trigger || b->trigger;
                if (trig && pt.getDistance() > 0) continue;
                bool flip = false;
                if (b < a) {
                    std::swap(a, b);
                    flip = true;
                }
                const PairKey key{a, b};
                // A manifold's points mostly share one pair: look it up once.
                bool added = false;
                if (!(key == lastKey)) {
                    std::tie(lastAt, added) =
                        pairIndex.FindOrAdd(key, static_cast<uint32_t>(trig ? triggerFound.size() : solidFound.size()));
                    lastKey = key;
                }
                const uint32_t at = lastAt;
                if (trig) {
                    if (added) triggerFound.push_back(key);
                    continue;
                }
                if (added) solidFound.push_back({key, !touchingSet.Has(key), {}});
                SolidFound& f = solidFound[at];
                if (!f.entered) continue;
                Vec3 normal = FromBt(pt.m_normalWorldOnB);  // toward o0
                if (flip) normal = -normal;
                f.contacts.push_back({FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), normal});
            }
        }
        for (auto& f : solidFound) {
            if (!f.entered) continue;
            const ColliderRec& a = *f.key.a;
            const ColliderRec& b = *f.key.b;
            const Vec3 va = VelocityOf(a), vb = VelocityOf(b);
            auto tell = [&](const ColliderRec& self, const ColliderRec& other, Vec3 rel, bool flip) {
                Event e{Event::CollisionEnter, Ref<Collider>(self.collider), Ref<Collider>(other.collider), {}};
                e.collision.collider = Ref<Collider>(other.collider);
                e.collision.rigidbody = Ref<Rigidbody>(other.body ? other.body->rb : nullptr);
                e.collision.gameObject = Ref<SceneObject>(other.collider->gameObject());
                e.collision.relativeVelocity = rel;
                e.collision.contacts = f.contacts;
                if (flip)
                    for (auto& c : e.collision.contacts) c.normal = -c.normal;
                events.push_back(std::move(e));
            };
            tell(a, b, vb - va, false);
            tell(b, a, va - vb, true);
        }
        for (const PairKey& k : triggerFound) {
            const bool entered = !Has(overlapping, k);
            for (int side = 0; side < 2; ++side) {
                const ColliderRec& self = side ? *k.b : *k.a;
                const ColliderRec& other = side ? *k.a : *k.b;
                if (entered)
                    events.push_back(
                        {Event::TriggerEnter, Ref<Collider>(self.collider), Ref<Collider>(other.collider), {}});
                events.push_back({Event::TriggerStay, Ref<Collider>(self.collider), Ref<Collider>(other.collider), {}});
            }
        }
        touching.clear();
        for (const auto& f : solidFound) touching.push_back(f.key);
        IndexTouching();
        overlapping.assign(triggerFound.begin(), triggerFound.end());
        std::sort(overlapping.begin(), overlapping.end());
    }

    static void Deliver(SceneObject& obj, const Event& e) {
        std::vector<Ref<Component>> comps;
        comps.reserve(obj.components().size());
        for (auto& c : obj.components()) comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            Collider* other = e.other.get();
            switch (e.kind) {
                case Event::CollisionEnter:
                    if (c->hooks() & hook::CollisionEnter) c->OnCollisionEnter(e.collision);
                    break;
                case Event::TriggerEnter:
                    if (other && (c->hooks() & hook::TriggerEnter)) c->OnTriggerEnter(*other);
                    break;
                case Event::TriggerStay:
                    if (other && (c->hooks() & hook::TriggerStay)) c->OnTriggerStay(*other);
                    break;
            }
        }
    }

    // Each side hears of it on the collider's object and, when different, on its body's object.
    static void Dispatch(const std::vector<Event>& events) {
        for (const Event& e : events) {
            Collider* self = e.self.get();
            if (!self || !self->gameObject().activeInHierarchy()) continue;
            Ref<SceneObject> bodyObj;
            if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
                bodyObj = Ref<SceneObject>(rb->gameObject());
            Deliver(self->gameObject(), e);
            if (SceneObject* o = bodyObj.get(); o && o->activeInHierarchy()) Deliver(*o, e);
        }
    }
};

// ---- PhysicsWorld ----
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Get() {
    Engine* e = Engine::TryGet();
    if (!e) return nullptr;
    if (auto* w = e->system<PhysicsWorld>()) return w;
    e->AddSystem(std::make_unique<PhysicsWorld>());
    return e->system<PhysicsWorld>();
}

void* PhysicsWorld::RecordOf(const Rigidbody& rb) { return rb.body_; }

void PhysicsWorld::Sync() {
    const auto t0 = Clock::now();
    impl_->Sync();
    impl_->outsideSyncSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
}

void PhysicsWorld::FixedStep(float dt) {
    auto& w = *impl_;
    const auto t0 = Clock::now();
    w.preStepSyncSeconds = w.outsideSyncSeconds;
    w.outsideSyncSeconds = 0;
    w.lastDt = dt;
    w.Sync();
    for (auto& bp : w.bodies) {
        BodyRec& b = *bp;
        const btVector3 origin = b.body->getWorldTransform().getOrigin();
        if (b.kinematic) {
            // Moved by code: its velocity is how far it went since the last step. The solver pushes with it.
            b.kinematicVelocity = FromBt(origin - b.stepOrigin) / dt;
            b.body->setLinearVelocity(ToBt(b.kinematicVelocity));
        }
        b.stepOrigin = origin;
        b.velocityBefore = b.kinematic ? b.kinematicVelocity : FromBt(b.body->getLinearVelocity());
    }
    const auto t1 = Clock::now();
    w.world.stepSimulation(dt, 0, dt);
    const auto t2 = Clock::now();
    w.WriteBack();
    std::vector<PhysicsWorldImpl::Event> events;
    w.CollectEvents(events);
    w.simulateSeconds = std::chrono::duration<double>(t2 - t1).count();
    PhysicsWorldImpl::Dispatch(events);
    w.stepSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
}

double PhysicsWorld::lastSimulateSeconds() const { return impl_->simulateSeconds; }
double PhysicsWorld::lastStepSeconds() const { return impl_->stepSeconds; }
double PhysicsWorld::lastPreStepSyncSeconds() const { return impl_->preStepSyncSeconds; }

void PhysicsWorld::OnSceneUnloaded() {
    // Every component has left by now; free what is left of Bullet's side.
    impl_->RebuildStructure();
    impl_->touching.clear();
    impl_->touchingEdited = true;
    impl_->overlapping.clear();
}

void PhysicsWorld::OnParentChanged(SceneObject&) { impl_->structureDirty = true; }

void PhysicsWorld::Add(Rigidbody& rb) {
    auto b = std::make_unique<BodyRec>();
    b->rb = &rb;
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, nullptr);
    if (!b->placeholder) b->placeholder = std::make_unique<btSphereShape>(0.1f);
    info.m_collisionShape = b->placeholder.get();
    info.m_friction = 0.6f;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserIndex(kBodyObject);
    b->body->setUserPointer(b.get());
    rb.body_ = b.get();
    impl_->bodies.push_back(std::move(b));
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    auto* b = static_cast<BodyRec*>(rb.body_);
    if (!b) return;
    if (b->inWorld) {
        rb.velocity_ = FromBt(b->body->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
    }
    b->rb = nullptr;
    rb.body_ = nullptr;
    impl_->structureDirty = true;
}

void PhysicsWorld::Add(Collider& c) {
    auto r = std::make_unique<ColliderRec>();
    r->collider = &c;
    c.record_ = r.get();
    impl_->colliders.push_back(std::move(r));
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Collider& c) {
    auto* r = static_cast<ColliderRec*>(c.record_);
    if (!r) return;
    r->collider = nullptr;
    c.record_ = nullptr;
    impl_->structureDirty = true;
}

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }
void PhysicsWorld::SetGravity(const Vec3& g) {
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (b->rb) impl_->ApplySettings(*b);
}

// ---- queries ----
namespace {
struct RayCallback : btCollisionWorld::RayResultCallback {
    const btCollisionObject* ignore = nullptr;
    uint32_t mask = ~0u;
    bool triggers = false;
    ColliderRec* rec = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* p) const override {
        const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return o != ignore && o->getUserIndex() != kQueryProbe;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int idx = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderRec* c = ChildRec(r.m_collisionObject, idx);
        if (!c || !c->collider) return m_closestHitFraction;
        if (c->trigger && !triggers) return m_closestHitFraction;
        if (!((mask >> c->collider->gameObject().layer) & 1u)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        rec = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct SphereCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    uint32_t mask = ~0u;
    bool triggers = true;
    std::vector<Collider*> found;
    std::set<const ColliderRec*> seen;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
        int index = firstIsProbe ? index1 : index0;
        if (index < 0) index = other->m_index;
        ColliderRec* c = ChildRec(other->getCollisionObject(), index);
        if (!c || !c->collider || (c->trigger && !triggers)) return 0;
        if (!((mask >> c->collider->gameObject().layer) & 1u)) return 0;
        if (seen.insert(c).second) found.push_back(c->collider);
        return 0;
    }
};
}  // namespace

static bool RayImpl(PhysicsWorldImpl& w, const btVector3& from, const btVector3& to, const btCollisionObject* ignore,
                    uint32_t mask, bool triggers, RayCallback& cb) {
    cb.ignore = ignore;
    cb.mask = mask;
    cb.triggers = triggers;
    w.world.rayTest(from, to, cb);
    return cb.rec != nullptr;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask, RaycastHit& hit,
                           bool hitTriggers) {
    Sync();
    const Vec3 d = math::Normalized(direction);
    if (d == Vec3(0) || !(maxDistance > 0)) return false;
    const float len = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin), to = ToBt(origin + d * len);
    RayCallback cb;
    if (!RayImpl(*impl_, from, to, nullptr, mask, hitTriggers, cb)) return false;
    hit.distance = cb.m_closestHitFraction * len;
    hit.point = origin + d * hit.distance;
    hit.normal = math::Normalized(FromBt(cb.normal));
    hit.collider = cb.rec->collider;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers) {
    Sync();
    if (!(radius > 0)) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    probe.setUserIndex(kQueryProbe);
    SphereCallback cb;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = hitTriggers;
    impl_->world.contactTest(&probe, cb);
    return cb.found;
}

btDiscreteDynamicsWorld& BulletWorldOf(PhysicsWorld& w) { return w.impl().world; }

btRigidBody* BulletBodyOf(const Rigidbody& rb) {
    auto* b = static_cast<BodyRec*>(PhysicsWorld::RecordOf(rb));
    return b && b->inWorld ? b->body.get() : nullptr;
}

bool BulletRay(PhysicsWorld& w, const btVector3& from, const btVector3& to, const btCollisionObject* ignore,
               uint32_t mask, btVector3& point, btVector3& normal, btScalar& fraction) {
    RayCallback cb;
    if (!RayImpl(w.impl(), from, to, ignore, mask, false, cb)) return false;
    fraction = cb.m_closestHitFraction;
    point = from.lerp(to, fraction);
    normal = cb.normal.safeNormalize();
    return true;
}

}  // namespace cw
