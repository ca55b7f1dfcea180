#include "platform/physics/internal/ParallelDynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <chrono>

#include "platform/physics/internal/WorkerPool.h"

namespace cw {
namespace {

// Below this many contact points in a step the islands are solved on the calling thread.
constexpr int kMinParallelPoints = 300;
// Below this many bodies a per-body pass runs on the calling thread; chunks of this many are a task.
constexpr int kMinParallelBodies = 256;
constexpr int kBodiesPerTask = 128;

// Adds the seconds from its making to its end to `into`.
class PhaseTimer {
public:
    explicit PhaseTimer(double& into) : into_(into), start_(std::chrono::steady_clock::now()) {}
    ~PhaseTimer() { into_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
    double& into_;
    std::chrono::steady_clock::time_point start_;
};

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

void ParallelDynamicsWorld::internalSingleStepSimulation(btScalar dt) {
    phases_ = {};
    btDiscreteDynamicsWorld::internalSingleStepSimulation(dt);
}

void ParallelDynamicsWorld::performDiscreteCollisionDetection() {
    double all = 0;
    {
        PhaseTimer t(all);
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    }
    phases_.narrowphase += all - phases_.boxes - phases_.pairs;
}

template <typename F>
void ParallelDynamicsWorld::ForChunks(int count, const F& f) {
    const int tasks = (count + kBodiesPerTask - 1) / kBodiesPerTask;
    pool_.Run(tasks, [&](int i) { f(i * kBodiesPerTask, std::min(count, (i + 1) * kBodiesPerTask)); });
}

bool ParallelDynamicsWorld::ParallelFor(int bodies) const { return Parallel() && bodies >= kMinParallelBodies; }

// Bullet's updateAabbs, with the boxes worked out on the pool and handed to the broadphase in order
// (its tree and pair cache are not to be shared).
void ParallelDynamicsWorld::updateAabbs() {
    PhaseTimer t(phases_.boxes);
    // The moving bodies are the work (a box each of two poses); the still ones are a copy.
    const int n = m_collisionObjects.size();
    if (!ParallelFor(m_nonStaticRigidBodies.size())) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    boxes_.resize(2 * static_cast<size_t>(n));
    const bool continuous = getDispatchInfo().m_useContinuous;
    ForChunks(n, [&](int begin, int end) {
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        for (int i = begin; i < end; ++i) {
            const btCollisionObject* o = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
            btVector3& lo = boxes_[2 * i];
            btVector3& hi = boxes_[2 * i + 1];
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
    btBroadphaseInterface* bp = getBroadphase();
    for (int i = 0; i < n; ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
        const btVector3& lo = boxes_[2 * i];
        const btVector3& hi = boxes_[2 * i + 1];
        if (o->isStaticObject() || (hi - lo).length2() < btScalar(1e12))
            bp->setAabb(o->getBroadphaseHandle(), lo, hi, m_dispatcher1);
        else
            o->setActivationState(DISABLE_SIMULATION);  // as Bullet does with a body flung far away
    }
}

void ParallelDynamicsWorld::computeOverlappingPairs() {
    PhaseTimer t(phases_.pairs);
    btDiscreteDynamicsWorld::computeOverlappingPairs();
}

void ParallelDynamicsWorld::calculateSimulationIslands() {
    PhaseTimer t(phases_.islands);
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void ParallelDynamicsWorld::predictUnconstraintMotion(btScalar dt) {
    const int n = m_nonStaticRigidBodies.size();
    if (!ParallelFor(n)) {
        btDiscreteDynamicsWorld::predictUnconstraintMotion(dt);
        return;
    }
    ForChunks(n, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) continue;
            body->applyDamping(dt);
            body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        }
    });
}

void ParallelDynamicsWorld::integrateTransforms(btScalar dt) {
    PhaseTimer t(phases_.integrate);
    const int n = m_nonStaticRigidBodies.size();
    // A sweep tests against the shared world, and the speculative restitution is a serial pass.
    if (!ParallelFor(n) || !NoSweeps() || m_applySpeculativeContactRestitution) {
        btDiscreteDynamicsWorld::integrateTransforms(dt);
        return;
    }
    ForChunks(n, [&](int begin, int end) { integrateTransformsInternal(&m_nonStaticRigidBodies[begin], end - begin, dt); });
}

bool ParallelDynamicsWorld::Parallel() const { return pool_.threads() > 1; }

int ParallelDynamicsWorld::ContactPoints(int enough) const {
    int points = 0;
    for (int i = 0, n = m_dispatcher1->getNumManifolds(); i < n && points < enough; ++i)
        points += m_dispatcher1->getManifoldByIndexInternal(i)->getNumContacts();
    return points;
}

bool ParallelDynamicsWorld::NoSweeps() const {
    if (!getDispatchInfo().m_useContinuous) return true;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) return false;
    return true;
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

void ParallelDynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    PhaseTimer t(phases_.solve);
    // Joints are solved with their islands in Bullet's own way; so is a small world, whose solve
    // costs less than the bodies' and manifolds' trips between the cores' caches would.
    if (!Parallel() || getNumConstraints() > 0 || ContactPoints(kMinParallelPoints) < kMinParallelPoints)
        btDiscreteDynamicsWorld::solveConstraints(info);
    else
        SolveInBatches(info);
}

void ParallelDynamicsWorld::SolveInBatches(btContactSolverInfo& info) {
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

}  // namespace cw
