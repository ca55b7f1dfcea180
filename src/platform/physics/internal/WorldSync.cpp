// Bringing Bullet in line with the scene: fields changed by code, the structure, poses moved by code.
#include <algorithm>
#include <bit>
#include <chrono>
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
    return posesUnsynced || !s || s != syncedScene || s->watchedMoved();
}

void PhysicsWorldImpl::MarkPosesSynced() {
    syncedScene = &engine.scene();
    posesUnsynced = false;
    // What is listed as moved is in Bullet already.
    engine.scene().TakeWatchedMoves(moves);
    moves.clear();
}

void PhysicsWorldImpl::Watch(Transform& t, BodyRec* b, ColliderRec* c) {
    uint32_t tag = t.poseWatchTag();
    if (tag == 0) {
        if (freeTags.empty()) {
            tag = static_cast<uint32_t>(watched.size());
            watched.emplace_back();
        } else {
            tag = freeTags.back();
            freeTags.pop_back();
        }
        t.WatchPose(tag);
    }
    Watched& w = watched[tag];
    if (b) w.bodies.push_back(b);
    if (c) w.colliders.push_back(c);
}

void PhysicsWorldImpl::Unwatch(Transform& t, BodyRec* b, ColliderRec* c) {
    const uint32_t tag = t.poseWatchTag();
    if (tag == 0) return;
    Watched& w = watched[tag];
    std::erase(w.bodies, b);
    std::erase(w.colliders, c);
    if (!w.bodies.empty() || !w.colliders.empty()) return;
    t.WatchPose(0);
    freeTags.push_back(tag);
}

namespace {

void Mark(std::vector<uint64_t>& bits, size_t i) {
    if (bits.size() <= i / 64) bits.resize(i / 64 + 1, 0);
    bits[i / 64] |= uint64_t{1} << (i % 64);
}

// The marked records in list order (the order a walk over every record takes them, so that Bullet
// sees the same calls), clearing the marks.
template <class Rec>
void TakeMarked(std::vector<uint64_t>& bits, const std::vector<std::unique_ptr<Rec>>& recs, std::vector<Rec*>& out) {
    for (size_t w = 0; w < bits.size(); ++w)
        for (uint64_t m = bits[w]; m; m &= m - 1) out.push_back(recs[w * 64 + std::countr_zero(m)].get());
    std::fill(bits.begin(), bits.end(), 0);
}

}  // namespace

bool PhysicsWorldImpl::GatherMoved() {
    moves.clear();
    movedBodies.clear();
    movedColliders.clear();
    engine.scene().TakeWatchedMoves(moves);
    // When much of the world moved (a horde walking), one walk over every record is cheaper.
    if (moves.size() * 4 >= colliders.size() + bodies.size()) {
        for (Transform* t : moves) (void)t->poseVersion();  // clean again: its next change lists it again
        return false;
    }
    for (Transform* t : moves) {
        (void)t->poseVersion();
        const Watched& w = watched[t->poseWatchTag()];  // listed ones are watched
        for (BodyRec* b : w.bodies) Mark(bodyMarks, b->index);
        for (ColliderRec* c : w.colliders) {
            Mark(colliderMarks, c->index);
            if (c->body) Mark(bodyMarks, c->body->index);
        }
    }
    TakeMarked(bodyMarks, bodies, movedBodies);
    TakeMarked(colliderMarks, colliders, movedColliders);
    return true;
}

void PhysicsWorldImpl::Note(BodyRec& b) {
    if (b.noted) return;
    b.noted = true;
    notedBodies.push_back(&b);
}

void PhysicsWorldImpl::Note(ColliderRec& c) {
    if (c.noted) return;
    c.noted = true;
    notedColliders.push_back(&c);
}

void PhysicsWorldImpl::Sync(bool fields) {
    if (structureDirty || fieldsChanged) fields = true;
    fieldsChanged = false;
    // After a structure or scene change every pose is looked at; otherwise only what moved.
    bool whole = posesUnsynced || &engine.scene() != syncedScene;
    if (!GatherMoved()) whole = true;
    // Scales change only with a pose; shape parameters, trigger flags and layers written by code
    // are looked at with the fields, on the colliders they were written to.
    lookedBodies.clear();
    auto compoundDue = [&](BodyRec& b) {
        b.compoundDirty = true;
        lookedBodies.push_back(&b);
    };
    auto look = [&](ColliderRec& c) {
        if (!c.collider || !c.hasShape) return;
        Vec3 scale = c.builtScale;
        if (const uint64_t v = c.transform->poseVersion(); v != c.scaleChecked) {
            scale = c.transform->lossyScale();
            c.scaleChecked = v;
        }
        const bool written = fields && c.noted;
        if (written) {
            if (c.objectLayer != c.layer) {
                // Pairs were filtered with the old layer: start them afresh.
                c.layer = c.objectLayer;
                if (c.body)
                    compoundDue(*c.body);
                else if (c.object)
                    MakeLone(c);
            }
            if (c.collider->isTrigger != c.trigger) {
                structureDirty = true;
                Detach(c);
                BuildShape(c);
                return;
            }
            // A centre written by code moves the collider whether or not its object moved.
            if (c.collider->center.get() != c.localCenter) {
                c.localCenter = c.collider->center;
                if (c.body) {
                    compoundDue(*c.body);
                } else if (c.object) {
                    c.object->setWorldTransform(ColliderPose(*c.collider));
                    if (!aabbsToStep) aabbsDue.push_back(c.object.get());
                }
            }
        }
        if ((written && !SameShape(c.collider->shape(), c.built)) || scale != c.builtScale) {
            BuildShape(c);
            if (c.body)
                compoundDue(*c.body);
            else if (c.object)
                MakeLone(c);
        }
    };
    // A structure change walks every record anyway.
    if (whole || structureDirty) {
        for (auto& c : colliders) look(*c);
    } else if (fields && !notedColliders.empty()) {
        for (ColliderRec* c : movedColliders) Mark(colliderMarks, c->index);
        for (ColliderRec* c : notedColliders) Mark(colliderMarks, c->index);
        lookedColliders.clear();
        TakeMarked(colliderMarks, colliders, lookedColliders);
        for (ColliderRec* c : lookedColliders) look(*c);
    } else {
        for (ColliderRec* c : movedColliders) look(*c);
    }
    if (fields) {
        for (ColliderRec* c : notedColliders) c->noted = false;
        notedColliders.clear();
    }
    const bool restructured = structureDirty;
    if (structureDirty) RebuildStructure();
    auto lookBody = [&](BodyRec& b) {
        Rigidbody& rb = *b.rb;
        const bool written = fields && b.noted;
        if (b.compoundDirty || (written && rb.centerOfMass.get() != b.com)) {
            RebuildCompound(b);
            ApplyPending(b);
            return;
        }
        if (!written) return;
        if (rb.isKinematic != b.kinematic || std::max(rb.mass.get(), 1e-4f) != b.mass) {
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
    };
    if (restructured) {
        for (auto& b : bodies) lookBody(*b);
    } else {
        if (fields) lookedBodies.insert(lookedBodies.end(), notedBodies.begin(), notedBodies.end());
        if (!lookedBodies.empty()) {
            // In list order, each once, as a walk over every body takes them.
            for (BodyRec* b : lookedBodies) Mark(bodyMarks, b->index);
            lookedBodies.clear();
            TakeMarked(bodyMarks, bodies, lookedBodies);
            for (BodyRec* b : lookedBodies) lookBody(*b);
        }
    }
    if (fields) {
        for (BodyRec* b : notedBodies) b->noted = false;
        notedBodies.clear();
    }
    // Poses moved by code (a rebuild freed records: every pose is looked at then).
    if (whole || posesUnsynced) {
        SyncPoses(bodies);
        for (auto& c : colliders)
            if (c->object) SyncPose(*c);
        MarkPosesSynced();
    } else {
        SyncPoses(movedBodies);
        for (ColliderRec* c : movedColliders)
            if (c->object) SyncPose(*c);
    }
    // After the poses: taking over a pose wakes a body.
    for (BodyRec* b : sleepsDue) {
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->forceActivationState(ISLAND_SLEEPING);
    }
    sleepsDue.clear();
    FlushAabbs();
    retired.clear();
    retiredCompounds.clear();
}

template <class List>
void PhysicsWorldImpl::SyncPoses(const List& list) {
    // A body at the root whose colliders sit on its own object (a walker) takes its pose on the
    // workers: it touches only its own transform, records and Bullet body. Its box then goes to the
    // broadphase in list order with the others' (the same calls in the same order as one walk).
    constexpr size_t kPerTask = 128;
    const size_t n = list.size();
    if (pool.threads() == 1 || n < 2 * kPerTask) {
        for (auto& b : list) SyncPose(*b);
        return;
    }
    poseTaken.resize(n);
    poseBoxes.resize(n);
    pool.Run(static_cast<int>((n + kPerTask - 1) / kPerTask), [&](int task) {
        for (size_t i = task * kPerTask, end = std::min(n, i + kPerTask); i < end; ++i) {
            BodyRec& b = *list[i];
            const Transform& t = *b.transform;
            bool alone = !t.parent() && !b.noted && SoleBodyOn(t);
            for (const ColliderRec* c : b.children) alone = alone && c->transform == &t && !c->noted;
            poseTaken[i] = alone;
            if (!alone) continue;
            poseBoxes[i] = TakeBodyPose(b) && b.inWorld && !aabbsToStep ? b.body.get() : nullptr;
            for (ColliderRec* c : b.children) c->pose = b.pose;
        }
    });
    for (size_t i = 0; i < n; ++i) {
        if (!poseTaken[i])
            SyncPose(*list[i]);
        else if (poseBoxes[i])
            aabbsDue.push_back(poseBoxes[i]);
    }
}

bool PhysicsWorldImpl::TakeBodyPose(BodyRec& b) {
    const uint64_t v = b.transform->poseVersion();
    if (v == b.pose) return false;
    b.pose = v;
    // Unless code wrote the body's settings since its compound was built, its centre of mass is the
    // one taken then (which spares reading the component).
    const btTransform frame = BodyFrame(*b.transform, b.noted ? b.rb->centerOfMass.get() : b.com);
    if (!b.kinematic) b.body->activate(true);
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    return true;
}

void PhysicsWorldImpl::SyncPose(BodyRec& b) {
    Transform& t = *b.transform;
    if (TakeBodyPose(b) && b.inWorld && !aabbsToStep) aabbsDue.push_back(b.body.get());
    bool childMoved = false;
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderRec& c = *b.children[i];
        const uint64_t v = c.transform->poseVersion();
        if (v == c.pose) continue;
        c.pose = v;
        // On the body's own object its place in the body moves only with its centre (scale and the
        // centre of mass rebuild the compound), however the object moves.
        // Its centre is the one taken last unless code wrote its settings since.
        if (c.transform == &t && (!c.noted || c.collider->center.get() == c.localCenter)) continue;
        c.localCenter = c.collider->center;
        const btTransform local = b.body->getWorldTransform().inverse() * ColliderPose(*c.collider);
        if (!NearlySame(local, c.local)) {
            c.local = local;
            b.compound->updateChildTransform(static_cast<int>(i), local, false);
            childMoved = true;
        }
    }
    if (childMoved) {
        // Its box as moved before its colliders did goes to the broadphase first, as it always has.
        if (!aabbsDue.empty() && aabbsDue.back() == b.body.get()) FlushAabbs();
        b.compound->recalculateLocalAabb();
        if (!b.kinematic) b.body->activate(true);
        if (b.inWorld && !aabbsToStep) aabbsDue.push_back(b.body.get());
    }
}

void PhysicsWorldImpl::SyncPose(ColliderRec& c) {
    const uint64_t v = c.transform->poseVersion();
    if (v == c.pose) return;
    c.pose = v;
    c.localCenter = c.collider->center;
    c.object->setWorldTransform(ColliderPose(*c.collider));
    if (!aabbsToStep) aabbsDue.push_back(c.object.get());
}

void PhysicsWorldImpl::FlushAabbs() {
    if (aabbsDue.empty()) return;
    const auto t0 = std::chrono::steady_clock::now();
    for (btCollisionObject* o : aabbsDue) world.updateSingleAabb(o);
    aabbsDue.clear();
    broadphaseSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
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
        if (!b.kinematic) sleepsDue.push_back(&b);
    }
}

}  // namespace cw
