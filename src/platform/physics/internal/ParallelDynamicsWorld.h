// Bullet's discrete world with its islands solved on a worker pool (the narrowphase is the
// dispatcher's). The islands are gathered into the batches Bullet would solve together and each
// batch is solved as Bullet would, so the step is the serial one, bit for bit, whatever the
// thread count. The per-body passes (damping and prediction, the new poses, the bodies' boxes) run
// on the pool in a large world; each body's result depends on that body alone, and the boxes
// reach the broadphase in Bullet's order. Each step keeps the seconds its passes took, for the
// benchmarks.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace cw {

class WorkerPool;

class ParallelDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    ParallelDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                          btCollisionConfiguration* config, WorkerPool& pool);
    ~ParallelDynamicsWorld() override;

    const PhysicsWorld::StepPhases& lastPhases() const { return phases_; }

protected:
    void internalSingleStepSimulation(btScalar dt) override;
    void performDiscreteCollisionDetection() override;
    void updateAabbs() override;
    void computeOverlappingPairs() override;
    void calculateSimulationIslands() override;
    void predictUnconstraintMotion(btScalar dt) override;
    void integrateTransforms(btScalar dt) override;
    void createPredictiveContacts(btScalar dt) override;
    void solveConstraints(btContactSolverInfo& info) override;

private:
    // The islands Bullet would solve in one call, gathered as its island callback gathers them.
    struct Batch {
        std::vector<btCollisionObject*> bodies;
        std::vector<btPersistentManifold*> manifolds;
        bool kinematic = false;  // touches a kinematic body, which every island it touches writes to
    };
    class Gatherer;

    bool Parallel() const;
    // Whether a pass over `bodies` is worth spreading over the pool.
    bool ParallelFor(int bodies) const;
    // Calls f(begin, end) over [0, count) in chunks, on the pool.
    template <typename F>
    void ForChunks(int count, const F& f);
    // In all the step's manifolds (the solve's size), counted up to `enough`.
    int ContactPoints(int enough) const;
    // No body sweeps ahead (continuous collision adds manifolds and sweeps the shared world).
    bool NoSweeps() const;
    void SolveBatch(Batch& b, const btContactSolverInfo& info);
    void SolveInBatches(btContactSolverInfo& info);

    WorkerPool& pool_;
    std::vector<std::unique_ptr<btSequentialImpulseConstraintSolver>> solvers_;  // one per thread
    std::vector<Batch> batches_;
    int usedBatches_ = 0;
    std::vector<int> parallelBatches_;
    std::vector<btVector3> boxes_;  // min and max of each object's box, in the world's order
    PhysicsWorld::StepPhases phases_;
};

}  // namespace cw
