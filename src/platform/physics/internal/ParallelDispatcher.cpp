#include "platform/physics/internal/ParallelDispatcher.h"

#include <algorithm>

#include "platform/physics/internal/WorkerPool.h"

namespace cw {
namespace {

// Below this many pairs a step dispatches serially: handing out the work would cost more.
constexpr int kMinParallelPairs = 64;
constexpr int kMinChunkPairs = 16;

// Bullet's contact hooks are plain functions called from inside the narrowphase, which they would
// then be on many threads at once: the engine sets none, and one set keeps the dispatch serial.
bool ContactHooksSet() {
    return gContactAddedCallback || gContactStartedCallback || gContactEndedCallback || gContactProcessedCallback ||
           gContactDestroyedCallback;
}

}  // namespace

ParallelDispatcher::ParallelDispatcher(btCollisionConfiguration* config, WorkerPool& pool)
    : btCollisionDispatcher(config), pool_(pool) {}

void ParallelDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                                   btDispatcher* dispatcher) {
    const int n = pairs->getNumOverlappingPairs();
    // Sorted pair orders and time-of-impact queries (which share the info's time) stay serial.
    if (pool_.threads() == 1 || n < kMinParallelPairs || info.m_deterministicOverlappingPairs ||
        info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE || ContactHooksSet()) {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
        return;
    }
    btBroadphasePair* pair = pairs->getOverlappingPairArrayPtr();
    const int chunk = std::max(kMinChunkPairs, n / (pool_.threads() * 8));
    const int chunks = (n + chunk - 1) / chunk;
    if (static_cast<int>(chunkOps_.size()) < chunks) chunkOps_.resize(chunks);
    for (int c = 0; c < chunks; ++c) chunkOps_[c].clear();
    const btNearCallback near = getNearCallback();
    parallel_ = true;
    threadChunk_.assign(pool_.threads(), 0);
    pool_.Run(chunks, [&](int c) {
        threadChunk_[pool_.CurrentThread()] = c;
        for (int i = c * chunk, end = std::min(n, i + chunk); i < end; ++i) near(pair[i], *this, info);
    });
    parallel_ = false;
    Replay();
}

// The creations and releases in the order the serial dispatch makes them.
void ParallelDispatcher::Replay() {
    for (auto& ops : chunkOps_) {
        for (const ManifoldOp& op : ops) {
            if (op.create) {
                op.manifold->m_index1a = m_manifoldsPtr.size();
                m_manifoldsPtr.push_back(op.manifold);
            } else {
                btCollisionDispatcher::releaseManifold(op.manifold);
            }
        }
        ops.clear();
    }
}

btPersistentManifold* ParallelDispatcher::getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) {
    if (!parallel_) return btCollisionDispatcher::getNewManifold(b0, b1);
    btPersistentManifold* m;
    {
        // Bullet's own creation, taken back out of the array until the replay.
        std::lock_guard lock(memory_);
        m = btCollisionDispatcher::getNewManifold(b0, b1);
        if (m) m_manifoldsPtr.pop_back();
    }
    if (m) chunkOps_[threadChunk_[pool_.CurrentThread()]].push_back({m, true});
    return m;
}

void ParallelDispatcher::releaseManifold(btPersistentManifold* manifold) {
    if (!parallel_) {
        btCollisionDispatcher::releaseManifold(manifold);
        return;
    }
    // Cleared now as Bullet would; it leaves the array (and is freed) at the replay.
    clearManifold(manifold);
    chunkOps_[threadChunk_[pool_.CurrentThread()]].push_back({manifold, false});
}

void* ParallelDispatcher::allocateCollisionAlgorithm(int size) {
    if (!parallel_) return btCollisionDispatcher::allocateCollisionAlgorithm(size);
    std::lock_guard lock(memory_);
    return btCollisionDispatcher::allocateCollisionAlgorithm(size);
}

void ParallelDispatcher::freeCollisionAlgorithm(void* ptr) {
    if (!parallel_) {
        btCollisionDispatcher::freeCollisionAlgorithm(ptr);
        return;
    }
    std::lock_guard lock(memory_);
    btCollisionDispatcher::freeCollisionAlgorithm(ptr);
}

}  // namespace cw
