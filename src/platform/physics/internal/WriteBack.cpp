// Simulated poses back to the scene.
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/WorldState.h"

namespace cw {

void PhysicsWorldImpl::WriteBack() {
    const bool wasSynced = !PosesMoved();
    carried.clear();
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (!b.dynamic() || !b.body->isActive()) continue;
        const btTransform& w = b.body->getWorldTransform();
        Transform& t = *b.transform;
        const Quat r = FromBt(w.getRotation());
        const Vec3 offset = r * (t.lossyScale() * b.com);
        if (t.parent())
            t.SetPositionAndRotation(FromBt(w.getOrigin()) - offset, r);
        else
            t.SetLocalPose(FromBt(w.getOrigin()) - offset, r);
        // Bullet has these poses already: the next sync must not take them as moves by code.
        b.pose = t.poseVersion();
        for (ColliderRec* c : b.children) c->pose = c->transform->poseVersion();
        if (!b.riders.empty() || !b.riderBodies.empty()) carried.push_back(&b);
    }
    // What rides on the moved bodies follows them now, so that the moves written here leave the
    // world synced.
    for (BodyRec* b : carried) {
        for (ColliderRec* c : b->riders) SyncPose(*c);
        for (BodyRec* r : b->riderBodies) SyncPose(*r);
    }
    FlushAabbs();
    if (wasSynced) MarkPosesSynced();
}

}  // namespace cw
