/*
 * Runs a Bullet raycast vehicle on a body that is already live in the physics world. Create turns
 * the wheel setups into Bullet wheels, and SetWheel then stores drive, brake and steering that
 * Update consumes. During Update, Bullet calls back into the raycaster for each wheel's ground.
 * The wheel state read afterwards is what that update left. The body pointer is borrowed from the
 * world, so check Drives before using a vehicle whose body may have been replaced.
 */
#include "platform/physics/RaycastVehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/WorldState.h"

namespace cw {
namespace {

// Wheels look down through the world, never at their own car.
struct WheelRaycaster : btVehicleRaycaster {
    PhysicsWorldImpl* world = nullptr;
    btRigidBody* self = nullptr;
    uint32_t mask = ~0u;
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        btVector3 p, n;
        btScalar f;
        if (!world || !SolidRay(*world, from, to, self, mask, p, n, f)) return nullptr;
        result.m_hitPointInWorld = p;
        result.m_hitNormalInWorld = n;
        result.m_distFraction = f;
        // Bullet only tests this for null and treats the ground as a fixed body, so any non-null
        // pointer reports a hit.
        return self;
    }
};

}  // namespace

// Kept on the heap because the vehicle holds the raycaster's address; members die in reverse
// order, so the vehicle goes before the raycaster.
struct RaycastVehicleParts {
    WheelRaycaster raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRigidBody* body = nullptr;
};

RaycastVehicle::RaycastVehicle(std::unique_ptr<RaycastVehicleParts> parts) : parts_(std::move(parts)) {}
RaycastVehicle::~RaycastVehicle() = default;

bool RaycastVehicle::CanDrive(const Rigidbody& rb) { return PhysicsWorldImpl::LiveBody(rb) && !rb.isKinematic; }

std::unique_ptr<RaycastVehicle> RaycastVehicle::Create(PhysicsWorld& world, Rigidbody& rb,
                                                       const std::vector<WheelSetup>& wheels) {
    if (!CanDrive(rb)) return nullptr;
    auto p = std::make_unique<RaycastVehicleParts>();
    p->body = PhysicsWorldImpl::LiveBody(rb);
    p->raycaster.world = world.impl_.get();
    p->raycaster.self = p->body;
    p->vehicle = std::make_unique<btRaycastVehicle>(p->tuning, p->body, &p->raycaster);
    // Axis indices for right, up and forward: x, y, z.
    p->vehicle->setCoordinateSystem(0, 1, 2);
    const btTransform inv = p->body->getWorldTransform().inverse();
    for (const WheelSetup& w : wheels) {
        // Bullet wants the attachment in the chassis frame, hence the inverse of the body's
        // present pose.
        btWheelInfo& wi = p->vehicle->addWheel(inv * ToBt(w.position), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               w.restLength, w.radius, p->tuning, w.steer);
        wi.m_suspensionStiffness = w.stiffness;
        wi.m_wheelsDampingCompression = w.compressionDamping;
        wi.m_wheelsDampingRelaxation = w.relaxationDamping;
        wi.m_frictionSlip = w.friction;
        wi.m_rollInfluence = w.rollInfluence;
        wi.m_maxSuspensionForce = w.maxForce;
        // Bullet takes travel in centimetres: a rest length of 0.3 gives 30, letting the
        // suspension range from 0 to 0.6 m.
        wi.m_maxSuspensionTravelCm = w.restLength * 100.0f;
    }
    return std::unique_ptr<RaycastVehicle>(new RaycastVehicle(std::move(p)));
}

bool RaycastVehicle::Drives(const Rigidbody& rb) const { return PhysicsWorldImpl::LiveBody(rb) == parts_->body; }

void RaycastVehicle::Release(const Rigidbody& rb) {
    // The check comes first because the stored pointer may be stale. Forcing is needed, since
    // setActivationState leaves DISABLE_DEACTIVATION in place.
    if (Drives(rb)) parts_->body->forceActivationState(ACTIVE_TAG);
}

void RaycastVehicle::SetGroundMask(uint32_t layers) { parts_->raycaster.mask = layers; }
int RaycastVehicle::wheelCount() const { return parts_->vehicle->getNumWheels(); }

Vec3 RaycastVehicle::wheelLocalPoint(int i) const {
    return FromBt(parts_->vehicle->getWheelInfo(i).m_chassisConnectionPointCS);
}

RaycastVehicle::WheelState RaycastVehicle::wheel(int i) const {
    const btWheelInfo& wi = parts_->vehicle->getWheelInfo(i);
    WheelState s;
    s.inContact = wi.m_raycastInfo.m_isInContact;
    s.restLength = wi.getSuspensionRestLength();
    s.length = wi.m_raycastInfo.m_suspensionLength;
    s.hardPoint = FromBt(wi.m_raycastInfo.m_hardPointWS);
    s.deltaRotation = wi.m_deltaRotation;
    s.grip = wi.m_skidInfo;
    return s;
}

void RaycastVehicle::SetWheel(int i, float engineForce, float brakeImpulse, float steeringRadians) {
    parts_->vehicle->applyEngineForce(engineForce, i);
    parts_->vehicle->setBrake(brakeImpulse, i);
    parts_->vehicle->setSteeringValue(steeringRadians, i);
}

void RaycastVehicle::KeepAwake() {
    btRigidBody* b = parts_->body;
    if (b->getActivationState() != DISABLE_DEACTIVATION) b->forceActivationState(DISABLE_DEACTIVATION);
}

Vec3 RaycastVehicle::velocity() const { return FromBt(parts_->body->getLinearVelocity()); }

void RaycastVehicle::ApplyForceAt(const Vec3& force, const Vec3& worldPoint) {
    btRigidBody* b = parts_->body;
    // Bullet expects the offset from the centre of mass: 100 N up, applied 2 m along +x, adds a
    // torque of 200 N m about z.
    b->applyForce(ToBt(force), ToBt(worldPoint) - b->getCenterOfMassPosition());
}

void RaycastVehicle::ApplyCentralForce(const Vec3& force) { parts_->body->applyCentralForce(ToBt(force)); }

void RaycastVehicle::Update(float dt) { parts_->vehicle->updateVehicle(dt); }

void RaycastVehicle::WheelPose(int i, Vec3& position, Quat& rotation) {
    // False uses the body's current pose instead of the motion state's interpolated one;
    // suspension length still comes from the last Update.
    parts_->vehicle->updateWheelTransform(i, false);
    const btTransform& t = parts_->vehicle->getWheelInfo(i).m_worldTransform;
    position = FromBt(t.getOrigin());
    rotation = FromBt(t.getRotation());
}

}  // namespace cw
