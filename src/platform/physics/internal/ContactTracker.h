// Contacts and trigger overlaps from one step to the next: which collider pairs touch, which
// started touching, and the callbacks that tells.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

namespace cw {

struct ColliderRec;
class WorkerPool;

// A collider pair in contact, the earlier registered collider first (so the order in which the
// two sides hear of it does not hang on heap addresses).
struct PairKey {
    const ColliderRec* a;
    const ColliderRec* b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }  // for look-ups only
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

// One callback to deliver, to `self`'s side.
struct ContactEvent {
    enum Kind { CollisionEnter, TriggerEnter, TriggerStay } kind;
    Ref<Collider> self, other;
    Collision collision;  // CollisionEnter: what `self`'s side is told
};

class ContactTracker {
public:
    // This step's pairs from the dispatcher's manifolds, compared with the last step's.
    // The pool reads the manifolds; what it finds is taken in their order.
    void Collect(btCollisionDispatcher& dispatcher, WorkerPool& pool, std::vector<ContactEvent>& events);
    // Each side hears of it on the collider's object and, when different, on its body's object.
    static void Dispatch(const std::vector<ContactEvent>& events);

    // A collider left: its pairs are over without a report.
    void Forget(const ColliderRec* c);
    void Clear();

private:
    // Open-addressed pair -> index; a slot is empty unless stamped with the table's generation, so
    // the table is never cleared between steps.
    struct PairTable {
        struct Slot {
            PairKey key{nullptr, nullptr};
            uint32_t index = 0, gen = 0;
            bool solid = false;  // a solid pair, not a trigger overlap
        };
        std::vector<Slot> slots;
        uint32_t gen = 0;

        void Reset(size_t keys);
        // The index stored for `k`, and whether it was missing (then it now holds `next` and `solid`).
        std::pair<uint32_t, bool> FindOrAdd(const PairKey& k, uint32_t next, bool solid);
        bool HasSolid(const PairKey& k) const;
        // Asks for the slot where a look-up of `k` starts (the tables outgrow the caches).
        void Prefetch(const PairKey& k) const;
    };
    struct SolidFound {
        PairKey key;
        bool entered;                        // not touching at the last step
        std::vector<ContactPoint> contacts;  // normals toward key.a; only when entered
    };

    // One manifold point's pair: its sides in key order, whether it is a trigger pair, whether the
    // manifold's sides are the other way round, whether it counts at all.
    struct PointPair {
        PairKey key{nullptr, nullptr};
        bool counts = false, trigger = false, flip = false;
    };
    // The manifold's points' pairs into `out` (one per point); returns the point count.
    static size_t Resolve(const btPersistentManifold& m, PointPair* out);
    void IndexTouching();

    std::vector<PairKey> touching_;     // last step's solid contacts
    std::vector<PairKey> overlapping_;  // last step's trigger overlaps, sorted
    // The step's scratch, kept to spare the allocations.
    std::vector<SolidFound> solidFound_;
    std::vector<PairKey> triggerFound_;
    std::vector<PointPair> resolved_;  // MANIFOLD_CACHE_SIZE per manifold
    std::vector<uint8_t> pointCounts_;  // per manifold
    std::vector<size_t> taskPoints_;   // points per task of the parallel read
    PairTable pairIndex_;          // this step's pairs -> index in solidFound_ or triggerFound_
    PairTable touchingSet_;        // touching_ for look-ups (the last step's pairIndex_)
    bool touchingEdited_ = false;  // touching_ changed outside a step: rebuild its table
};

}  // namespace cw
