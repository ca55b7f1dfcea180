/*
 * Routes motion requests to the Bullet body while there is one, and otherwise keeps them in the
 * component until the world takes them over. The live lookup is repeated in each call because the
 * body can come and go between calls. Forces on a kinematic body are dropped in both cases, while
 * velocities set before it goes live are still stored.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/WorldState.h"

namespace cw {
namespace {
btRigidBody* Live(const Rigidbody& rb) { return PhysicsWorldImpl::LiveBody(rb); }
}  // namespace

void Rigidbody::OnEnable() {
    if (auto* w = engine().system<PhysicsWorld>()) w->Add(*this);
}
void Rigidbody::OnDisable() {
    if (auto* w = engine().system<PhysicsWorld>()) w->Remove(*this);
}

// Also for what waits for the body to go live: the world hands it over at its next step.
void Rigidbody::OnFieldWritten() {
    // Without a record the component is not registered, so there is nobody to tell.
    if (record_)
        if (auto* w = engine().system<PhysicsWorld>()) w->Note(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (record_)
        if (auto* w = engine().system<PhysicsWorld>()) w->NoteFieldsChanged();
}

Vec3 Rigidbody::velocity() const {
    if (auto* b = Live(*this)) return FromBt(b->getLinearVelocity());
    return velocity_;
}
void Rigidbody::SetVelocity(const Vec3& v) {
    if (auto* b = Live(*this)) {
        if (isKinematic) return;
        b->setLinearVelocity(ToBt(v));
        // A zero velocity does not wake a sleeping body.
        if (v != Vec3(0)) b->activate(true);
    } else {
        velocity_ = v;
        OnFieldWritten();
    }
}
Vec3 Rigidbody::angularVelocity() const {
    if (auto* b = Live(*this)) return FromBt(b->getAngularVelocity());
    return angularVelocity_;
}
void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (auto* b = Live(*this)) {
        if (isKinematic) return;
        b->setAngularVelocity(ToBt(w));
        if (w != Vec3(0)) b->activate(true);
    } else {
        angularVelocity_ = w;
        OnFieldWritten();
    }
}

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    if (isKinematic) return;
    // The floor keeps a zero or negative mass from cancelling or reversing the push. Mass turns
    // the two mass-independent modes into force or impulse, so two pending sums are enough: 3 m/s²
    // on 2 kg adds 6 N.
    const float m = std::max(mass.get(), 1e-4f);
    btRigidBody* b = Live(*this);
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            const Vec3 force = mode == ForceMode::Force ? f : f * m;
            if (b)
                b->applyCentralForce(ToBt(force));
            else
                pendingForce_ += force;
            break;
        }
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            const Vec3 impulse = mode == ForceMode::Impulse ? f : f * m;
            if (b)
                b->applyCentralImpulse(ToBt(impulse));
            else
                pendingImpulse_ += impulse;
            break;
        }
    }
    if (b && f != Vec3(0)) b->activate(true);
    if (!b) OnFieldWritten();
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
    if (isKinematic) return;
    btRigidBody* b = Live(*this);
    // Acceleration and velocity change scale by the inertia about the torque's axis.
    Vec3 torque = t;
    if ((mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) && b) {
        const btMatrix3x3 invI = b->getInvInertiaTensorWorld();
        const btVector3 dir = ToBt(math::Normalized(t));
        // This is the inverse inertia about the torque's axis. At 0.25 (inertia 4), an angular
        // acceleration of 3 needs a torque of 12. If it is not positive the torque becomes zero,
        // avoiding a division by zero.
        const btScalar inv = dir.dot(invI * dir);
        torque = inv > 0 ? t / float(inv) : Vec3(0);
    }
    const bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (b) {
        if (impulse)
            b->applyTorqueImpulse(ToBt(torque));
        else
            b->applyTorque(ToBt(torque));
        if (t != Vec3(0)) b->activate(true);
    } else {
        (impulse ? pendingAngularImpulse_ : pendingTorque_) += torque;
        OnFieldWritten();
    }
}

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vec3 com = worldCenterOfMass();
    const float dist = glm::length(com - centre);
    if (radius > 0 && dist > radius) return;
    // Falloff uses the true centre, not the lowered one: at 2.5 m of a 10 m radius, 75% of the
    // force is left. A radius of zero or less means no limit and no falloff.
    const float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    // The direction comes from a centre lowered by the modifier, so bodies are thrown upwards too.
    Vec3 dir = com - (centre - math::Up * upwardsModifier);
    // With the centre 3 m to the side at equal height and a modifier of 4, the direction is (0.6,
    // 0.8). A body right at the lowered centre has no direction to normalise and goes straight up.
    dir = glm::dot(dir, dir) > 1e-12f ? glm::normalize(dir) : math::Up;
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::Sleep() {
    if (auto* b = Live(*this)) {
        if (isKinematic) return;
        // Velocities are cleared first so that the body does not resume its old motion on waking.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->forceActivationState(ISLAND_SLEEPING);
    } else {
        sleepRequested_ = true;
        OnFieldWritten();
    }
}

void Rigidbody::WakeUp() {
    // Cleared before the lookup, so a Sleep still waiting for the body to go live is cancelled
    // too.
    sleepRequested_ = false;
    if (auto* b = Live(*this)) {
        // Forcing also ends DISABLE_DEACTIVATION, which activate alone would leave in place;
        // activate then restarts the idle timer.
        if (!isKinematic) b->forceActivationState(ACTIVE_TAG);
        b->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    if (auto* b = Live(*this)) return !isKinematic && b->getActivationState() == ISLAND_SLEEPING;
    return sleepRequested_;
}

// Uses the object's transform, so a pose just moved by code counts before the next step.
Vec3 Rigidbody::worldCenterOfMass() const { return transform().TransformPoint(centerOfMass); }

}  // namespace cw
