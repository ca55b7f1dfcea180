// Bringing Bullet in line with the scene: fields changed by code, the structure, poses moved by code.
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/ShapeFactory.h"
#include "platform/physics/internal/WorldState.h"

namespace cw {
namespace {

bool NearlySame(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

}  // namespace

bool PhysicsWorldImpl::PosesMoved() const {
    const Scene* s = &engine.scene();
    return posesUnsynced || !s || s != syncedScene || s->poseChanges() != syncedPoseChanges;
}

void PhysicsWorldImpl::MarkPosesSynced() {
    syncedScene = &engine.scene();
    syncedPoseChanges = syncedScene ? syncedScene->poseChanges() : 0;
    posesUnsynced = false;
}

void PhysicsWorldImpl::Sync(bool fields) {
    if (structureDirty || fieldsChanged) fields = true;
    fieldsChanged = false;
    const bool moved = PosesMoved();
    // Scales change only with a pose; shape parameters, trigger flags and layers changed by code
    // are looked at with the fields.
    bool compoundsDirty = false;
    if (fields || moved) {
        for (auto& cp : colliders) {
            ColliderRec& c = *cp;
            if (!c.collider || !c.hasShape) continue;
            Vec3 scale = c.builtScale;
            if (const uint64_t v = moved ? c.collider->transform().poseVersion() : c.scaleChecked;
                v != c.scaleChecked) {
                scale = c.collider->transform().lossyScale();
                c.scaleChecked = v;
            }
            if (fields) {
                if (const int layer = c.collider->gameObject().layer; layer != c.layer) {
                    // Pairs were filtered with the old layer: start them afresh.
                    c.layer = layer;
                    if (c.body)
                        c.body->compoundDirty = compoundsDirty = true;
                    else if (c.object)
                        MakeLone(c);
                }
                if (c.collider->isTrigger != c.trigger) {
                    structureDirty = true;
                    Detach(c);
                    BuildShape(c);
                    continue;
                }
            }
            if ((fields && !SameShape(c.collider->shape(), c.built)) || scale != c.builtScale) {
                BuildShape(c);
                if (c.body)
                    c.body->compoundDirty = compoundsDirty = true;
                else if (c.object)
                    MakeLone(c);
            }
        }
    }
    if (structureDirty) RebuildStructure();
    if (fields || compoundsDirty) {
        for (auto& bp : bodies) {
            BodyRec& b = *bp;
            Rigidbody& rb = *b.rb;
            if (b.compoundDirty || (fields && rb.centerOfMass != b.com)) {
                RebuildCompound(b);
                ApplyPending(b);
                continue;
            }
            if (!fields) continue;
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
    }
    // Poses moved by code.
    if (moved || posesUnsynced) {
        for (auto& b : bodies) SyncPose(*b);
        for (auto& c : colliders)
            if (c->object) SyncPose(*c);
        MarkPosesSynced();
    }
    retired.clear();
    retiredCompounds.clear();
}

void PhysicsWorldImpl::SyncPose(BodyRec& b) {
    Transform& t = b.rb->transform();
    if (const uint64_t v = t.poseVersion(); v != b.pose) {
        b.pose = v;
        const btTransform frame = BodyFrame(*b.rb);
        if (!b.kinematic) b.body->activate(true);
        b.body->setWorldTransform(frame);
        b.body->setInterpolationWorldTransform(frame);
        if (b.inWorld && !aabbsToStep) world.updateSingleAabb(b.body.get());
    }
    bool childMoved = false;
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderRec& c = *b.children[i];
        const uint64_t v = c.collider->transform().poseVersion();
        if (v == c.pose) continue;
        c.pose = v;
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
        if (b.inWorld && !aabbsToStep) world.updateSingleAabb(b.body.get());
    }
}

void PhysicsWorldImpl::SyncPose(ColliderRec& c) {
    const uint64_t v = c.collider->transform().poseVersion();
    if (v == c.pose) return;
    c.pose = v;
    c.object->setWorldTransform(ColliderPose(*c.collider));
    if (!aabbsToStep) world.updateSingleAabb(c.object.get());
}

void PhysicsWorldImpl::ApplyPending(BodyRec& b) {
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

}  // namespace cw
