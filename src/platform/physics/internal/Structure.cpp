// Where each record sits in Bullet: solid colliders in their body's compound, static and trigger
// colliders as objects of their own; and the settings a body takes from its component.
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/ShapeFactory.h"
#include "platform/physics/internal/WorldState.h"

namespace cw {
namespace {

// Decides where each collider lives in Bullet and keeps the records' pointers, poses and settings
// in step with that choice. RebuildStructure first drops dead records, then sends each solid
// collider to the nearest enabled body at or above it, or else to an object of its own, as it does
// with triggers. It only marks the compounds it changed; Sync calls RebuildCompound for those
// afterwards. Replaced shapes and compounds go to the retired lists, because Bullet may still
// point at them until Sync ends.
Rigidbody* NearestRegisteredBody(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

}  // namespace

// For a lone object the index plays no part, as the object itself names its record. Otherwise the
// index picks a child of the body's compound. The result is null for a query probe, an index out
// of range, or a shape that is no compound, such as the placeholder sphere.
ColliderRec* ChildRec(const btCollisionObject* o, int index) {
    if (!o || o->getUserIndex() == kQueryProbe) return nullptr;
    if (ColliderRec* c = LoneOf(o)) return c;
    if (!o->getCollisionShape()->isCompound()) return nullptr;  // checked before the downcast
    const auto* cs = static_cast<const btCompoundShape*>(o->getCollisionShape());
    if (index < 0 || index >= cs->getNumChildShapes()) return nullptr;
    return RecOf(cs->getChildShape(index));
}

float DampingFor(float drag, float dt) {
    if (drag <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(c.center)));
}

btTransform BodyFrame(const Transform& t, const Vec3& centerOfMass) {
    return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(centerOfMass)));
}

PhysicsWorldImpl::PhysicsWorldImpl(Engine& e, const LayerMatrix& layers) : engine(e), filter(layers) {
    world.setGravity(btVector3(0, -9.81f, 0));
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Broadphase boxes reach ahead of a moving body, so a walker stepping a few centimetres a step
    // stays inside its box for several steps instead of re-entering the tree (and re-searching
    // its pairs) on every sync.
    broadphase.setVelocityPrediction(0.5f);
    // These two pointers are global to Bullet, not part of a world, so each world that is built
    // sets the same static function again.
    gCompoundCompoundChildShapePairCallback = &PairFilter::ChildPairAllowed;
    gCompoundChildShapePairCallback = &PairFilter::ChildPairAllowed;
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // The scene may outlive its world: its transforms are watched no more.
    for (auto& c : colliders)
        if (c->collider) c->collider->transform().WatchPose(0);
    for (auto& b : bodies)
        if (b->rb) b->rb->transform().WatchPose(0);
    // The records are declared after the world and so are destroyed before it. Their objects must
    // leave it here, or the world's own destructor would walk over freed ones.
    for (auto& c : colliders) DropLone(*c);
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
}

// Null both for a component without a record and for a body whose first RebuildCompound has not
// run yet.
btRigidBody* PhysicsWorldImpl::LiveBody(const Rigidbody& rb) {
    const BodyRec* b = rb.record_;
    return b && b->inWorld ? b->body.get() : nullptr;
}

// Bodies resting on something that leaves must not stay asleep in the air.
void PhysicsWorldImpl::WakeTouching(const btCollisionObject* o) {
    const int n = dispatcher.getNumManifolds();
    // A manifold counts even when it holds no contact points, so near neighbours wake too.
    // Unforced activate() leaves static and kinematic objects as they are.
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getBody0() == o) const_cast<btCollisionObject*>(m->getBody1())->activate();
        if (m->getBody1() == o) const_cast<btCollisionObject*>(m->getBody0())->activate();
    }
}

void PhysicsWorldImpl::DropLone(ColliderRec& c) {
    // Waking comes before the removal, which throws away the manifolds that WakeTouching searches.
    if (c.object) WakeTouching(c.object.get());
    if (c.object) world.removeCollisionObject(c.object.get());
    c.object.reset();
    if (c.compound) retiredCompounds.push_back(std::move(c.compound));
}

// Stores the values the shape was made from, which Sync later compares with the component. The
// caller must then put the new shape to use, through MakeLone or a compound rebuild, as the old
// one lives only until the retired list is cleared.
void PhysicsWorldImpl::BuildShape(ColliderRec& c) {
    c.built = c.collider->shape();
    c.builtScale = c.collider->transform().lossyScale();
    c.trigger = c.collider->isTrigger;
    c.layer = c.objectLayer;
    if (c.shape) retired.push_back(std::move(c.shape));
    c.shape = MakeShape(c.built, c.builtScale);
    c.shape->setUserPointer(&c);
    c.hasShape = true;
}

// Needs c.shape, so BuildShape comes first. An object already there is replaced, which also starts
// its pairs afresh.
void PhysicsWorldImpl::MakeLone(ColliderRec& c) {
    DropLone(c);
    c.compound = MakeSingleCompound(*c.shape);
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.compound.get());
    c.localCenter = c.collider->center;
    c.object->setWorldTransform(ColliderPose(*c.collider));
    c.object->setUserIndex(kLoneObject);
    c.object->setUserPointer(&c);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) {
        // A trigger reports overlaps without pushing anything. Bullet skips a pair when neither
        // object is active, so the trigger is kept from deactivating and still notices sleeping
        // bodies.
        flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setActivationState(DISABLE_DEACTIVATION);
    }
    c.object->setCollisionFlags(flags);
    world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorldImpl::Detach(ColliderRec& c) {
    if (c.body) {
        auto& ch = c.body->children;
        // The order of the remaining children is kept, and the rebuilt compound follows it:
        // SyncPose uses a collider's place in this list as its child index in the compound.
        ch.erase(std::remove(ch.begin(), ch.end(), &c), ch.end());
        c.body->compoundDirty = true;
        c.body = nullptr;
    }
    DropLone(c);
}

void PhysicsWorldImpl::ApplyMassProps(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    // Bullet takes mass 0 for immovable, so a dynamic body keeps at least 0.0001. Sync applies the
    // same floor before comparing, or a mass of 0 would look changed each time.
    b.mass = std::max(rb.mass.get(), 1e-4f);
    b.kinematic = rb.isKinematic;
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = b.body->getCollisionShape();
    if (!b.kinematic) {
        // Without colliders there is no shape to measure, so the inertia is that of a solid sphere
        // of radius 0.5: mass 2 gives 2 * 0.4 * 0.25 = 0.2 about each axis.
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

void PhysicsWorldImpl::ApplySettings(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    b.gravity = rb.useGravity;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.angularFactor = Vec3(rb.freezeRotationX ? 0 : 1, rb.freezeRotationY ? 0 : 1, rb.freezeRotationZ ? 0 : 1);
    b.body->setDamping(DampingFor(rb.drag, lastDt), DampingFor(rb.angularDrag, lastDt));
    b.body->setAngularFactor(ToBt(b.angularFactor));
    int flags = b.body->getFlags();
    flags = rb.useGravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
    // A body that cannot turn has no gyroscopic term to work out.
    const bool locked = b.angularFactor == Vec3(0);
    flags = locked ? (flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) : (flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    b.body->setFlags(flags);
    // The flag only stops the world from handing its gravity to the body. The body's own value is
    // set here as well, so a change takes hold while it is in the world.
    b.body->setGravity(rb.useGravity ? world.getGravity() : btVector3(0, 0, 0));
}

void PhysicsWorldImpl::RebuildCompound(BodyRec& b) {
    if (b.inWorld) WakeTouching(b.body.get());
    // The body leaves the world before its shape changes, so that pairs and cached contacts made
    // for the old compound go with it.
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
    if (b.compound) retiredCompounds.push_back(std::move(b.compound));
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    const btTransform frame = BodyFrame(*b.transform, b.rb->centerOfMass);
    const btTransform inv = frame.inverse();
    for (ColliderRec* c : b.children) {
        // Bullet's body origin is the centre of mass, so children are placed relative to that. At
        // unit scale, a collider centre at height 1 and a centre of mass at height 0.4 put the
        // child at height 0.6.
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
    // This must come before addRigidBody, which gives world gravity to a dynamic body unless its
    // flags already forbid it.
    ApplySettings(b);
    b.body->setWorldTransform(frame);
    // Bullet derives a kinematic body's velocity from the difference between these two poses;
    // setting both keeps a rebuild from looking like motion.
    b.body->setInterpolationWorldTransform(frame);
    if (!b.inWorldOnce) b.stepOrigin = frame.getOrigin();
    b.inWorldOnce = true;
    const bool touchesNothing = b.children.empty();
    world.addRigidBody(b.body.get(), touchesNothing ? 0 : btBroadphaseProxy::DefaultFilter,
                       touchesNothing ? 0 : btBroadphaseProxy::AllFilter);
    // A plain setActivationState cannot leave DISABLE_DEACTIVATION, so a body that is no longer
    // kinematic needs the forced call to be able to sleep again.
    if (b.kinematic)
        b.body->setActivationState(DISABLE_DEACTIVATION);
    else if (b.body->getActivationState() == DISABLE_DEACTIVATION)
        b.body->forceActivationState(ACTIVE_TAG);
    if (!b.kinematic) b.body->activate(true);  // a changed shape may no longer rest where it slept
    b.inWorld = true;
    b.compoundDirty = false;
}

// Re-homes every collider (body compound, static or trigger object) and frees what left.
void PhysicsWorldImpl::RebuildStructure() {
    structureDirty = false;
    // What is freed here is looked at no more.
    std::erase_if(notedBodies, [](const BodyRec* b) { return !b->rb; });
    std::erase_if(notedColliders, [](const ColliderRec* c) { return !c->collider; });
    for (size_t i = 0; i < colliders.size();) {
        ColliderRec& c = *colliders[i];
        if (!c.collider) {
            // Dead colliders go before dead bodies, while c.body still points to a living record.
            // The shape is retired, not freed, since the body's old compound holds it until Sync
            // rebuilds that.
            Detach(c);
            contacts.Forget(&c);
            if (c.shape) retired.push_back(std::move(c.shape));
            // The last record fills the gap and i stays put, so that record is checked next. This
            // changes the list order, which is why the indices are renumbered below.
            colliders[i] = std::move(colliders.back());
            colliders.pop_back();
            continue;
        }
        ++i;
    }
    for (size_t i = 0; i < bodies.size();) {
        BodyRec& b = *bodies[i];
        if (!b.rb) {
            // The children lose their body here, so the loop below finds them homeless and gives
            // them another body or an object of their own.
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
        BodyRec* want = rb ? rb->record_ : nullptr;
        // Planes are ground: static whatever is above them.
        if (c.built.kind == ColliderShape::Kind::Plane && !c.trigger) want = nullptr;
        if (c.trigger) {
            // A trigger keeps its own object even under a body, which is only noted in
            // triggerBody. A change of that body makes the object anew.
            const bool rebuild = !c.object || c.body || c.triggerBody != want;
            if (c.body) Detach(c);
            c.triggerBody = want;
            if (rebuild) MakeLone(c);
        } else {
            c.triggerBody = nullptr;
            // A new collider with no body above it also has want equal to c.body, both null; the
            // check for an object keeps it from being passed over.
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
    // Sync marks records by these indices in bit sets and reads them back as list places, so they
    // must match the final order.
    for (size_t i = 0; i < colliders.size(); ++i) colliders[i]->index = i;
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->index = i;
    FindRiders();
    posesUnsynced = true;  // new records have not taken their poses yet
}

// Lists for each body what hangs below it in the scene but is not in its compound. If bodies sit
// on A and its child B, a trigger under B is a rider of both, and B is a rider body of A. Bodies
// start the climb at their parent so that none carries itself.
void PhysicsWorldImpl::FindRiders() {
    std::unordered_map<const Transform*, BodyRec*> bodyAt;
    for (auto& b : bodies) {
        b->riders.clear();
        b->riderBodies.clear();
        bodyAt.emplace(&b->rb->transform(), b.get());
    }
    auto carriers = [&](const Transform* from, auto&& take) {
        for (const Transform* t = from; t; t = t->parent())
            if (auto it = bodyAt.find(t); it != bodyAt.end()) take(*it->second);
    };
    for (auto& c : colliders)
        if (c->object) carriers(&c->collider->transform(), [&](BodyRec& b) { b.riders.push_back(c.get()); });
    for (auto& b : bodies)
        carriers(b->rb->transform().parent(), [&](BodyRec& carrier) { carrier.riderBodies.push_back(b.get()); });
}

}  // namespace cw
