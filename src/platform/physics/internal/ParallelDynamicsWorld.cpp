#include "platform/physics/internal/ParallelDynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/internal/WorkerPool.h"

namespace cw {
namespace {

// Fewer items than these per piece are not worth handing to another thread.
constexpr int kBodyGrain = 64;
constexpr int kObjectGrain = 128;

}  // namespace

// Bullet's island callback without its solves: islands join the open batch until it holds more
// manifolds than the solver's batch size, as InplaceSolverIslandCallback does (no joints here).
class ParallelDynamicsWorld::Gatherer : public btSimulationIslandManager::IslandCallback {
public:
    Gatherer(ParallelDynamicsWorld& world, int minBatch) : world_(world), minBatch_(minBatch) {}

    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                       int islandId) override {
        if (!open_) {
            if (world_.usedBatches_ == static_cast<int>(world_.batches_.size())) world_.batches_.emplace_back();
            Batch& b = world_.batches_[world_.usedBatches_++];
            b.bodies.clear();
            b.manifolds.clear();
            b.kinematic = false;
            open_ = true;
        }
        Batch& b = world_.batches_[world_.usedBatches_ - 1];
        b.bodies.insert(b.bodies.end(), bodies, bodies + numBodies);
        for (int i = 0; i < numManifolds; ++i) {
            btPersistentManifold* m = manifolds[i];
            b.manifolds.push_back(m);
            if (m->getBody0()->isKinematicObject() || m->getBody1()->isKinematicObject()) b.kinematic = true;
        }
        if (islandId < 0 || minBatch_ <= 1 || static_cast<int>(b.manifolds.size()) > minBatch_) open_ = false;
    }

private:
    ParallelDynamicsWorld& world_;
    const int minBatch_;
    bool open_ = false;
};

ParallelDynamicsWorld::ParallelDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                             btConstraintSolver* solver, btCollisionConfiguration* config,
                                             WorkerPool& pool)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), pool_(pool) {}

ParallelDynamicsWorld::~ParallelDynamicsWorld() = default;

bool ParallelDynamicsWorld::Parallel() const { return pool_.threads() > 1; }

bool ParallelDynamicsWorld::NoSweeps() const {
    if (!getDispatchInfo().m_useContinuous) return true;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) return false;
    return true;
}

void ParallelDynamicsWorld::predictUnconstraintMotion(btScalar dt) {
    const int n = m_nonStaticRigidBodies.size();
    if (!Parallel() || n < 2 * kBodyGrain) {
        btDiscreteDynamicsWorld::predictUnconstraintMotion(dt);
        return;
    }
    pool_.RunRanges(n, kBodyGrain, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) continue;
            body->applyDamping(dt);
            body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        }
    });
}

void ParallelDynamicsWorld::createPredictiveContacts(btScalar dt) {
    if (!NoSweeps()) {
        btDiscreteDynamicsWorld::createPredictiveContacts(dt);
        return;
    }
    // With no sweeps all Bullet's pass leaves behind is every body's full hit fraction.
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
}

void ParallelDynamicsWorld::updateAabbs() {
    const int n = m_collisionObjects.size();
    if (!Parallel() || n < 2 * kObjectGrain) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    // The boxes as btCollisionWorld::updateSingleAabb makes them, in parallel; the broadphase
    // takes them in order.
    aabbs_.resize(2 * static_cast<size_t>(n));
    const bool continuous = getDispatchInfo().m_useContinuous;
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    pool_.RunRanges(n, kObjectGrain, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const btCollisionObject* o = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
            btVector3& lo = aabbs_[2 * i];
            btVector3& hi = aabbs_[2 * i + 1];
            o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
            lo -= threshold;
            hi += threshold;
            if (continuous && o->getInternalType() == btCollisionObject::CO_RIGID_BODY && !o->isStaticOrKinematicObject()) {
                btVector3 lo2, hi2;
                o->getCollisionShape()->getAabb(o->getInterpolationWorldTransform(), lo2, hi2);
                lo2 -= threshold;
                hi2 += threshold;
                lo.setMin(lo2);
                hi.setMax(hi2);
            }
        }
    });
    for (int i = 0; i < n; ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
        const btVector3& lo = aabbs_[2 * i];
        const btVector3& hi = aabbs_[2 * i + 1];
        // Bullet takes an absurd box for a fault and stops simulating the object.
        if (o->isStaticObject() || (hi - lo).length2() < btScalar(1e12))
            m_broadphasePairCache->setAabb(o->getBroadphaseHandle(), lo, hi, m_dispatcher1);
        else
            o->setActivationState(DISABLE_SIMULATION);
    }
}

void ParallelDynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    // Joints are solved with their islands in Bullet's own way.
    if (!Parallel() || getNumConstraints() > 0) {
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), m_dispatcher1->getNumManifolds());
    usedBatches_ = 0;
    Gatherer gatherer(*this, info.m_minimumSolverBatchSize);
    m_islandManager->buildAndProcessIslands(m_dispatcher1, this, &gatherer);
    // Islands share no dynamic body, so batches solve apart. A kinematic body is written by every
    // batch it touches (Bullet keeps its solver slot on the body): those batches run one by one.
    parallelBatches_.clear();
    for (int i = 0; i < usedBatches_; ++i)
        if (!batches_[i].kinematic && !batches_[i].bodies.empty()) parallelBatches_.push_back(i);
    while (static_cast<int>(solvers_.size()) < pool_.threads())
        solvers_.push_back(std::make_unique<btSequentialImpulseConstraintSolver>());
    pool_.Run(static_cast<int>(parallelBatches_.size()), [&](int i) { SolveBatch(batches_[parallelBatches_[i]], info); });
    for (int i = 0; i < usedBatches_; ++i)
        if (batches_[i].kinematic && !batches_[i].bodies.empty()) SolveBatch(batches_[i], info);
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

void ParallelDynamicsWorld::SolveBatch(Batch& b, const btContactSolverInfo& info) {
    solvers_[pool_.CurrentThread()]->solveGroup(b.bodies.data(), static_cast<int>(b.bodies.size()),
                                               b.manifolds.empty() ? nullptr : b.manifolds.data(),
                                               static_cast<int>(b.manifolds.size()), nullptr, 0, info, m_debugDrawer,
                                               m_dispatcher1);
}

void ParallelDynamicsWorld::integrateTransforms(btScalar dt) {
    const int n = m_nonStaticRigidBodies.size();
    if (!Parallel() || n < 2 * kBodyGrain || m_applySpeculativeContactRestitution || !NoSweeps()) {
        btDiscreteDynamicsWorld::integrateTransforms(dt);
        return;
    }
    pool_.RunRanges(n, kBodyGrain, [&](int begin, int end) {
        integrateTransformsInternal(&m_nonStaticRigidBodies[begin], end - begin, dt);
    });
}

}  // namespace cw
