// The physics world's state: Bullet's world, the records, the contact tracker. Each job on it
// lives in its own source: Structure.cpp (where records sit in Bullet), WorldSync.cpp (bringing
// Bullet in line with the scene), WriteBack.cpp (simulated poses to the scene) and the queries.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/internal/ContactTracker.h"
#include "platform/physics/internal/PairFilter.h"
#include "platform/physics/internal/ParallelDispatcher.h"
#include "platform/physics/internal/ParallelDynamicsWorld.h"
#include "platform/physics/internal/Records.h"
#include "platform/physics/internal/WorkerPool.h"

namespace cw {

class Scene;

struct PhysicsWorldImpl {
    PhysicsWorldImpl(Engine& engine, const LayerMatrix& layers);

    Engine& engine;  // whose live scene the world simulates
    ~PhysicsWorldImpl();

    WorkerPool pool{WorkerPool::DefaultThreads()};
    btDefaultCollisionConfiguration config;
    ParallelDispatcher dispatcher{&config, pool};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    ParallelDynamicsWorld world{&dispatcher, &broadphase, &solver, &config, pool};
    PairFilter filter;
    ContactTracker contacts;

    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<std::unique_ptr<ColliderRec>> colliders;
    bool structureDirty = false;
    bool fieldsChanged = false;  // told of a field change since the last sync
    // Records whose fields code wrote since the fields were last looked at, in the order written:
    // only these are compared with what Bullet was given.
    std::vector<BodyRec*> notedBodies;
    std::vector<ColliderRec*> notedColliders;
    uint64_t registered = 0;  // colliders registered so far
    // The records on each transform; their transforms are watched, so that a sync looks only at
    // the records whose transforms moved (every record when the structure or the scene changed).
    struct Watched {
        std::vector<BodyRec*> bodies;
        std::vector<ColliderRec*> colliders;
    };
    std::vector<Watched> watched{1};  // by the transforms' watch tags (0: none)
    std::vector<uint32_t> freeTags;
    const Scene* syncedScene = nullptr;
    bool posesUnsynced = true;
    // A sync's scratch: the moved transforms and their records, in list order.
    std::vector<Transform*> moves;
    std::vector<BodyRec*> movedBodies;
    std::vector<ColliderRec*> movedColliders;
    std::vector<uint64_t> bodyMarks, colliderMarks;  // by record index
    std::vector<ColliderRec*> lookedColliders;         // the moved and noted ones, in list order
    std::vector<BodyRec*> lookedBodies;                // noted ones and those whose compound is due
    std::vector<BodyRec*> sleepsDue;                   // asked to sleep before they were live
    // By place in SyncPoses' list: whether a worker took the pose, and the box it left due (kept
    // here so that handing the boxes over in order reads no record).
    std::vector<uint8_t> poseTaken;
    std::vector<btCollisionObject*> poseBoxes;
    // Set for the sync just before a step: the step brings every box in the broadphase up to date.
    bool aabbsToStep = false;
    // Objects whose broadphase box is due, in the order they moved: the broadphase takes them in
    // one go at the end of a sync (the same calls in the same order), timed as Bullet's own work.
    std::vector<btCollisionObject*> aabbsDue;
    double broadphaseSeconds = 0;
    // Write-back's scratch: moved bodies with riders; what became of each body (by list place)
    // when it ran on the workers.
    std::vector<BodyRec*> carried;
    std::vector<uint8_t> bodyWritten;
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // kept until Bullet no longer sees them
    std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds;

    double simulateSeconds = 0, stepSeconds = 0;
    double outsideSyncSeconds = 0, preStepSyncSeconds = 0;  // syncs asked for between steps
    double preStepBroadphaseSeconds = 0;                     // of those, in the broadphase
    float lastDt = 0.02f;

    // The body's Bullet body while it is in the world.
    static btRigidBody* LiveBody(const Rigidbody& rb);

    // Structure.cpp
    void WakeTouching(const btCollisionObject* o);
    void DropLone(ColliderRec& c);
    void BuildShape(ColliderRec& c);
    void MakeLone(ColliderRec& c);
    void Detach(ColliderRec& c);
    void ApplyMassProps(BodyRec& b);
    void ApplySettings(BodyRec& b);
    void RebuildCompound(BodyRec& b);
    void RebuildStructure();
    void FindRiders();

    // WorldSync.cpp
    void Note(BodyRec& b);
    void Note(ColliderRec& c);
    // Each step (`fields`) also compares the fields code wrote (the noted records) with what Bullet
    // was given; between steps only what moved is looked at, and the structure when it changed.
    void Sync(bool fields);
    bool PosesMoved() const;
    void MarkPosesSynced();
    void Watch(Transform& t, BodyRec* b, ColliderRec* c);
    bool SoleBodyOn(const Transform& t) const { return watched[t.poseWatchTag()].bodies.size() == 1; }
    void Unwatch(Transform& t, BodyRec* b, ColliderRec* c);
    // Takes the scene's list of moved transforms; false when every record is to be looked at.
    bool GatherMoved();
    // The bodies' poses moved by code (SyncPose for each, in list order).
    template <class List>
    void SyncPoses(const List& list);
    // The body's own pose when it moved; true when it did.
    bool TakeBodyPose(BodyRec& b);
    void SyncPose(BodyRec& b);
    void SyncPose(ColliderRec& lone);
    void ApplyPending(BodyRec& b);
    void FlushAabbs();

    // WriteBack.cpp
    void WriteBack();
    // The body's simulated pose to its transform when Bullet moved it; true when it did.
    bool WriteBackPose(BodyRec& b);
};

// Unity-style drag (v /= 1 + d dt each step) as Bullet's per-second damping factor.
float DampingFor(float drag, float dt);
btTransform ColliderPose(const Collider& c);
// Where Bullet's body sits: at the centre of mass, turned as the object.
btTransform BodyFrame(const Transform& t, const Vec3& centerOfMass);

}  // namespace cw

namespace cw {

// Nearest solid hit on a segment, skipping `ignore` and layers outside `mask` (no sync first).
bool SolidRay(PhysicsWorldImpl& w, const btVector3& from, const btVector3& to, const btCollisionObject* ignore,
              uint32_t mask, btVector3& point, btVector3& normal, btScalar& fraction);

}  // namespace cw
