// Bullet's discrete world with the parts of its step that work body by body or island by island
// spread over a worker pool: motion prediction, bounding boxes, the islands' solves and the
// integration. Each part gives what the serial step gives, bit for bit, whatever the thread
// count: every item is worked out as Bullet would, and whatever is shared (the broadphase, bodies
// in several islands) is written by one thread in Bullet's order.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace cw {

class WorkerPool;

class ParallelDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    ParallelDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                          btCollisionConfiguration* config, WorkerPool& pool);
    ~ParallelDynamicsWorld() override;

    void updateAabbs() override;

protected:
    void predictUnconstraintMotion(btScalar dt) override;
    void createPredictiveContacts(btScalar dt) override;
    void solveConstraints(btContactSolverInfo& info) override;
    void integrateTransforms(btScalar dt) override;

private:
    // The islands Bullet would solve in one call, gathered as its island callback gathers them.
    struct Batch {
        std::vector<btCollisionObject*> bodies;
        std::vector<btPersistentManifold*> manifolds;
        bool kinematic = false;  // touches a kinematic body, which every island it touches writes to
    };
    class Gatherer;

    bool Parallel() const;
    // No body sweeps ahead (continuous collision adds manifolds and sweeps the shared world).
    bool NoSweeps() const;
    void SolveBatch(Batch& b, const btContactSolverInfo& info);

    WorkerPool& pool_;
    std::vector<std::unique_ptr<btSequentialImpulseConstraintSolver>> solvers_;  // one per thread
    std::vector<Batch> batches_;
    int usedBatches_ = 0;
    std::vector<int> parallelBatches_;
    std::vector<btVector3> aabbs_;  // min, max per collision object
};

}  // namespace cw
