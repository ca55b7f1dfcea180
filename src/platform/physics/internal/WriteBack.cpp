// Simulated poses back to the scene.
#include <algorithm>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/WorldState.h"

namespace cw {

bool PhysicsWorldImpl::WriteBackPose(BodyRec& b) {
    if (!b.dynamic() || !b.body->isActive()) return false;
    const btTransform& w = b.body->getWorldTransform();
    Transform& t = *b.transform;
    const Quat r = FromBt(w.getRotation());
    const Vec3 offset = r * (t.lossyScale() * b.com);
    // Bullet has these poses already: the next sync must not take them as moves by code. The only
    // body at the root of its object is not listed as moved at all (what is watched below it is
    // seen to here).
    if (t.parent())
        t.SetPositionAndRotation(FromBt(w.getOrigin()) - offset, r);
    else if (SoleBodyOn(t))
        t.SetLocalPoseUnlisted(FromBt(w.getOrigin()) - offset, r);
    else
        t.SetLocalPose(FromBt(w.getOrigin()) - offset, r);
    b.pose = t.poseVersion();
    for (ColliderRec* c : b.children) c->pose = c->transform->poseVersion();
    return true;
}

void PhysicsWorldImpl::WriteBack() {
    const bool wasSynced = !PosesMoved();
    carried.clear();
    auto carries = [](const BodyRec& b) { return !b.riders.empty() || !b.riderBodies.empty(); };
    const size_t n = bodies.size();
    constexpr size_t kPerTask = 128;
    if (pool.threads() == 1 || n < 2 * kPerTask) {
        for (auto& b : bodies)
            if (WriteBackPose(*b) && carries(*b)) carried.push_back(b.get());
    } else {
        // The only body at the root of its object, with no body below it, writes its pose on the
        // workers: it touches only its own subtree, and no other body's pose hangs on it. The
        // others follow in list order.
        enum : uint8_t { kStill, kWritten, kCarrying, kLeft };
        bodyWritten.resize(n);
        pool.Run(static_cast<int>((n + kPerTask - 1) / kPerTask), [&](int task) {
            for (size_t i = task * kPerTask, end = std::min(n, i + kPerTask); i < end; ++i) {
                BodyRec& b = *bodies[i];
                if (!b.dynamic() || !b.body->isActive())
                    bodyWritten[i] = kStill;
                else if (b.transform->parent() || !b.riderBodies.empty() || !SoleBodyOn(*b.transform))
                    bodyWritten[i] = kLeft;
                else
                    bodyWritten[i] = WriteBackPose(b) && carries(b) ? kCarrying : kWritten;
            }
        });
        for (size_t i = 0; i < n; ++i)
            if (bodyWritten[i] == kCarrying || (bodyWritten[i] == kLeft && WriteBackPose(*bodies[i]) && carries(*bodies[i])))
                carried.push_back(bodies[i].get());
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
