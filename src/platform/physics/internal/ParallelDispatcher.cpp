#include "platform/physics/internal/ParallelDispatcher.h"

#include <algorithm>

#include "platform/physics/internal/WorkerPool.h"

namespace cw {
namespace {

// Below this much work (in units of a pair tested by a formula, about 0.25 us on the machine it
// was measured on) a step dispatches serially: the hand-out and the caches' traffic between cores
// cost more than the other threads save. Above it, chunks of at least kMinChunkWork, a few per
// thread (the threads that finish first take the rest of the others' shares).
constexpr int kMinParallelWork = 400;
constexpr int kMinChunkWork = 64;
constexpr int kChunksPerThread = 8;
// A pair that goes through GJK (boxes, hulls, meshes) costs about three formula tests.
constexpr int kGjkPairWork = 3;

// The one shape a collision object collides with, or null for a compound of several.
const btCollisionShape* LeafShape(const btBroadphaseProxy* proxy) {
    const btCollisionShape* s = static_cast<const btCollisionObject*>(proxy->m_clientObject)->getCollisionShape();
    if (!s->isCompound()) return s;
    const auto* c = static_cast<const btCompoundShape*>(s);
    return c->getNumChildShapes() == 1 ? c->getChildShape(0) : nullptr;
}

bool Round(const btCollisionShape* s) {
    return s->getShapeType() == SPHERE_SHAPE_PROXYTYPE || s->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
}

// The narrowphase's cost of a pair, roughly: against a plane or between spheres and capsules
// the test is a formula, anything else goes through GJK.
int PairWork(const btBroadphasePair& pair) {
    const btCollisionShape* a = LeafShape(pair.m_pProxy0);
    const btCollisionShape* b = LeafShape(pair.m_pProxy1);
    if (!a || !b) return kGjkPairWork;
    if (a->getShapeType() == STATIC_PLANE_PROXYTYPE || b->getShapeType() == STATIC_PLANE_PROXYTYPE) return 1;
    return Round(a) && Round(b) ? 1 : kGjkPairWork;
}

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
    btBroadphasePair* pair = pairs->getOverlappingPairArrayPtr();
    // Sorted pair orders and time-of-impact queries (which share the info's time) stay serial.
    int chunks = 1;
    if (pool_.threads() > 1 && n >= 2 && !info.m_deterministicOverlappingPairs &&
        info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE && !ContactHooksSet()) {
        // Counted only as far as it matters.
        const int most = pool_.threads() * kChunksPerThread;
        int work = 0;
        for (int i = 0; i < n && work < most * kMinChunkWork; ++i) work += PairWork(pair[i]);
        if (work >= kMinParallelWork) chunks = std::min({work / kMinChunkWork, most, n});
    }
    if (chunks <= 1) {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
        return;
    }
    const int chunk = (n + chunks - 1) / chunks;
    chunks = (n + chunk - 1) / chunk;
    if (static_cast<int>(chunkOps_.size()) < chunks) chunkOps_.resize(chunks);
    for (int c = 0; c < chunks; ++c) chunkOps_[c].clear();
    const btNearCallback near = getNearCallback();
    parallel_ = true;
    threadChunk_.resize(pool_.threads());
    pool_.Run(chunks, [&](int c) {
        threadChunk_[pool_.CurrentThread()].chunk = c;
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
    if (m) chunkOps_[threadChunk_[pool_.CurrentThread()].chunk].push_back({m, true});
    return m;
}

void ParallelDispatcher::releaseManifold(btPersistentManifold* manifold) {
    if (!parallel_) {
        btCollisionDispatcher::releaseManifold(manifold);
        return;
    }
    // Cleared now as Bullet would; it leaves the array (and is freed) at the replay.
    clearManifold(manifold);
    chunkOps_[threadChunk_[pool_.CurrentThread()].chunk].push_back({manifold, false});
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
