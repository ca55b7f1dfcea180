// Bullet's collision dispatcher with the narrowphase spread over a worker pool. The pairs are
// processed in chunks on any thread; the manifolds they create and release are recorded per chunk
// and entered into the manifold array afterwards in pair order, so the array (and with it the
// solver's order) is the one the serial dispatch would have built, whatever the thread count.
#pragma once

#include <btBulletCollisionCommon.h>

#include <mutex>
#include <vector>

namespace cw {

class WorkerPool;

class ParallelDispatcher : public btCollisionDispatcher {
public:
    ParallelDispatcher(btCollisionConfiguration* config, WorkerPool& pool);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;
    btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;
    void releaseManifold(btPersistentManifold* manifold) override;
    void* allocateCollisionAlgorithm(int size) override;
    void freeCollisionAlgorithm(void* ptr) override;

private:
    struct ManifoldOp {
        btPersistentManifold* manifold;
        bool create;
    };

    void Replay();

    WorkerPool& pool_;
    bool parallel_ = false;  // within a parallel dispatch
    std::mutex memory_;      // Bullet's pools, while parallel
    std::vector<std::vector<ManifoldOp>> chunkOps_;
    // The chunk each thread works on, a cache line each: they are written chunk by chunk.
    struct alignas(64) ThreadChunk {
        int chunk = 0;
    };
    std::vector<ThreadChunk> threadChunk_;
};

}  // namespace cw
