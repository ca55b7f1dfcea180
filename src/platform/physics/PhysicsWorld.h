// PhysicsWorld: the engine's physics service on Bullet, built by the host; components register
// while they are enabled on active objects. Each fixed step: sync (structure and poses moved by
// code), simulate, write dynamic poses back, dispatch contact and trigger callbacks.
//
// Callbacks, per collider pair: OnCollisionEnter when two solid colliders start touching, to both
// sides; OnTriggerEnter once and OnTriggerStay on every step of an overlap (the first included), to
// the trigger's side and the other's. Each side hears it on the collider's object and, when that is
// not the body's object, on the body's object too. Only active, enabled components are called, and
// what a callback destroys or deactivates hears nothing more. A pair needs a body on one side (a
// dynamic one for solid contacts); triggers never meet triggers or the body they ride on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace cw {

class Collider;
class Rigidbody;
struct PhysicsWorldImpl;

class PhysicsWorld : public EngineSystem {
public:
    // The world of `engine`'s live scene. Layer pairs touch as `collisionMask[a]` bit b says (taken now).
    PhysicsWorld(Engine& engine, const std::array<uint32_t, 32>& collisionMask);
    ~PhysicsWorld() override;

    static PhysicsWorld& Of(Engine& engine) { return engine.Require<PhysicsWorld>(); }
    // The running engine's world (null when no engine runs).
    static PhysicsWorld* Get();

    void FixedStep(float dt) override;
    void OnSceneUnloaded() override;
    void OnParentChanged(SceneObject& obj) override;
    void OnLayerChanged(SceneObject& obj) override;

    // Brings Bullet in line with the scene now (also done before each query): the structure, poses
    // moved by code (a world nothing moved in since is left as it is) and fields changed through a
    // setter. Fields written directly (a layer, a size, a flag) are taken in at the next step.
    void Sync();

    // A collider's or body's field changed through a setter: the next sync takes it in, not only the
    // next step.
    void NoteFieldsChanged();

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask, RaycastHit& hit,
                 bool hitTriggers);
    std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers);

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);

    // Registration, called by the components.
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void Add(Collider& c);
    void Remove(Collider& c);
    // A registered component's settings were written (or a body asked for a velocity, force or
    // sleep before it was live): the next step looks at it.
    void Note(Rigidbody& rb);
    void Note(Collider& c);

    // Threads the step runs on, the calling one included (by default the machine's cores, at most
    // 4). The simulation is the same whatever the count; 1 runs it all on the calling thread.
    void SetThreads(int threads);
    int threads() const;

    // Figures of the last step, for benchmarks: seconds in Bullet's stepSimulation and in the whole step.
    double lastSimulateSeconds() const;
    double lastStepSeconds() const;
    // Seconds of syncs asked for between the previous step and the last one (the vehicle syncs
    // before it casts its wheels; queries sync too). Not part of lastStepSeconds.
    double lastPreStepSyncSeconds() const;
    // Of those, seconds in Bullet's broadphase taking in the boxes of what moved (work the step
    // would otherwise do itself).
    double lastPreStepBroadphaseSeconds() const;
    // Seconds of the last step's stepSimulation in Bullet's passes; what is left of it moves the
    // bodies ahead, keeps their sleep and runs the vehicles.
    struct StepPhases {
        double boxes = 0;        // every object's broadphase box
        double pairs = 0;        // the broadphase's search for new pairs
        double narrowphase = 0;  // the pairs' contact points
        double islands = 0;      // which bodies touch one another
        double solve = 0;        // the contacts, sorting the islands into batches included
        double integrate = 0;    // the bodies' new poses
    };
    const StepPhases& lastStepPhases() const;

private:
    friend class RaycastVehicle;
    friend class RaycastRegion;
    std::unique_ptr<PhysicsWorldImpl> impl_;
    uint64_t version_ = 0;  // counts the syncs and steps that changed Bullet's world
};

}  // namespace cw
