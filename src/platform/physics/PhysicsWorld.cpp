#include "platform/physics/PhysicsWorld.h"

#include <chrono>

#include "platform/content/Content.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/WorldState.h"

namespace cw {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine, const std::array<uint32_t, 32>& collisionMask)
    : impl_(std::make_unique<PhysicsWorldImpl>(engine, collisionMask)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Get() {
    Engine* e = Engine::TryGet();
    return e ? e->system<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Sync() {
    PhysicsWorldImpl& w = *impl_;
    // The bot's probes ask many times a frame: a world nothing changed in since costs no clock reads.
    if (!w.structureDirty && !w.fieldsChanged && !w.PosesMoved() && w.retired.empty() && w.retiredCompounds.empty())
        return;
    ++version_;
    const auto t0 = Clock::now();
    impl_->Sync(false);
    impl_->outsideSyncSeconds += Seconds(t0, Clock::now());
}

void PhysicsWorld::FixedStep(float dt) {
    PhysicsWorldImpl& w = *impl_;
    // The host builds a world for every engine: one whose scenes never had a collider or a body
    // steps nothing, as when there was no world at all.
    if (w.registered == 0 && w.bodies.empty()) return;
    ++version_;
    const auto t0 = Clock::now();
    // 1. Book the syncs asked for since the last step as this step's pre-step sync.
    w.preStepSyncSeconds = w.outsideSyncSeconds;
    w.preStepBroadphaseSeconds = w.broadphaseSeconds;
    w.outsideSyncSeconds = w.broadphaseSeconds = 0;
    w.lastDt = dt;
    // 2. Sync: fields changed by code, the structure, poses moved by code.
    w.aabbsToStep = true;
    w.Sync(true);
    w.aabbsToStep = false;
    // 3. Kinematic bodies move with how far code moved them since the last step; every body keeps
    //    its velocity before the step for contact reports.
    for (auto& bp : w.bodies) {
        BodyRec& b = *bp;
        const btVector3 origin = b.body->getWorldTransform().getOrigin();
        if (b.kinematic) {
            b.kinematicVelocity = FromBt(origin - b.stepOrigin) / dt;
            b.body->setLinearVelocity(ToBt(b.kinematicVelocity));
        }
        b.stepOrigin = origin;
        b.velocityBefore = b.kinematic ? b.kinematicVelocity : FromBt(b.body->getLinearVelocity());
    }
    // 4. Simulate one step.
    const auto t1 = Clock::now();
    w.world.stepSimulation(dt, 0, dt);
    const auto t2 = Clock::now();
    // 5. Write the simulated poses back to the scene.
    w.WriteBack();
    // 6. Collect contact and trigger events against the last step's pairs.
    std::vector<ContactEvent> events;
    w.contacts.Collect(w.dispatcher, w.pool, events);
    w.simulateSeconds = Seconds(t1, t2);
    // 7. Dispatch the callbacks (they may change the scene; the next sync takes that in).
    ContactTracker::Dispatch(events);
    w.stepSeconds = Seconds(t0, Clock::now());
    w.broadphaseSeconds = 0;  // the write-back's riders are the step's
}

void PhysicsWorld::SetThreads(int threads) { impl_->pool.SetThreads(threads); }
int PhysicsWorld::threads() const { return impl_->pool.threads(); }

double PhysicsWorld::lastSimulateSeconds() const { return impl_->simulateSeconds; }
double PhysicsWorld::lastStepSeconds() const { return impl_->stepSeconds; }
double PhysicsWorld::lastPreStepSyncSeconds() const { return impl_->preStepSyncSeconds; }
double PhysicsWorld::lastPreStepBroadphaseSeconds() const { return impl_->preStepBroadphaseSeconds; }
const PhysicsWorld::StepPhases& PhysicsWorld::lastStepPhases() const { return impl_->world.lastPhases(); }

void PhysicsWorld::OnSceneUnloaded() {
    // Every component has left by now; free what is left of Bullet's side.
    impl_->RebuildStructure();
    impl_->contacts.Clear();
    ++version_;
}

void PhysicsWorld::NoteFieldsChanged() { impl_->fieldsChanged = true; }

void PhysicsWorld::OnParentChanged(SceneObject&) { impl_->structureDirty = true; }

void PhysicsWorld::OnLayerChanged(SceneObject& obj) {
    for (Collider* c : obj.GetComponents<Collider>())
        if (ColliderRec* r = c->record_) {
            r->objectLayer = obj.layer;  // the pair filter sees it at once
            impl_->Note(*r);
        }
}

void PhysicsWorld::Note(Rigidbody& rb) {
    if (rb.record_) impl_->Note(*rb.record_);
}

void PhysicsWorld::Note(Collider& c) {
    if (c.record_) impl_->Note(*c.record_);
}

void PhysicsWorld::Add(Rigidbody& rb) {
    auto b = std::make_unique<BodyRec>();
    b->rb = &rb;
    b->transform = &rb.transform();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, nullptr);
    if (!b->placeholder) b->placeholder = std::make_unique<btSphereShape>(0.1f);
    info.m_collisionShape = b->placeholder.get();
    info.m_friction = 0.6f;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserIndex(kBodyObject);
    b->body->setUserPointer(b.get());
    rb.record_ = b.get();
    b->index = impl_->bodies.size();
    impl_->Watch(rb.transform(), b.get(), nullptr);
    impl_->bodies.push_back(std::move(b));
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    BodyRec* b = rb.record_;
    if (!b) return;
    if (b->inWorld) {
        rb.velocity_ = FromBt(b->body->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
    }
    impl_->Unwatch(rb.transform(), b, nullptr);
    b->rb = nullptr;
    rb.record_ = nullptr;
    impl_->structureDirty = true;
}

void PhysicsWorld::Add(Collider& c) {
    auto r = std::make_unique<ColliderRec>();
    r->collider = &c;
    r->transform = &c.transform();
    r->filter = &impl_->filter;
    r->objectLayer = c.gameObject().layer;
    r->order = ++impl_->registered;
    c.record_ = r.get();
    r->index = impl_->colliders.size();
    impl_->Watch(c.transform(), nullptr, r.get());
    impl_->colliders.push_back(std::move(r));
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Collider& c) {
    ColliderRec* r = c.record_;
    if (!r) return;
    impl_->Unwatch(c.transform(), nullptr, r);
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

}  // namespace cw
