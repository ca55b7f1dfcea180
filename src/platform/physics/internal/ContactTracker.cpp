/*
 * Turns Bullet's contact manifolds into enter and stay callbacks. Collect resolves contact points
 * to collider pairs on the pool, merges them on the calling thread, compares them with the
 * previous step's pairs, queues events and then keeps the new pairs for the next step. Dispatch
 * delivers the queue separately, through references that are checked again because callbacks can
 * destroy objects. Pairs are compared by record address, so Forget must run before a departing
 * collider's record is freed.
 */
#include "platform/physics/internal/ContactTracker.h"

#include <algorithm>
#include <tuple>

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/Records.h"
#include "platform/physics/internal/WorkerPool.h"

namespace cw {
namespace {

size_t HashOf(const PairKey& k) {
    // One side is multiplied before the xor so that swapped pairs do not hash alike.
    const auto x = reinterpret_cast<uintptr_t>(k.a), y = reinterpret_cast<uintptr_t>(k.b);
    return std::hash<uintptr_t>{}(x ^ (y * 0x9E3779B97F4A7C15ull));
}

bool Has(const std::vector<PairKey>& sorted, const PairKey& k) {
    return std::binary_search(sorted.begin(), sorted.end(), k);
}

Vec3 VelocityOf(const ColliderRec& c) {
    const BodyRec* b = c.body;
    // A collider with no body, or whose body has left the world, counts as standing still.
    if (!b || !b->rb) return Vec3(0);
    return b->velocityBefore;
}

void Deliver(SceneObject& obj, const ContactEvent& e) {
    // Iterates over a snapshot, since a callback may add or remove components. One destroyed along
    // the way reads as null and is skipped; one added does not hear this event.
    std::vector<Ref<Component>> comps;
    comps.reserve(obj.components().size());
    for (auto& c : obj.components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Fetched again for each component, because the previous callback may have destroyed the
        // other collider.
        Collider* other = e.other.get();
        switch (e.kind) {
            case ContactEvent::CollisionEnter:
                if (c->hooks() & hook::CollisionEnter) c->OnCollisionEnter(e.collision);
                break;
            case ContactEvent::TriggerEnter:
                if (other && (c->hooks() & hook::TriggerEnter)) c->OnTriggerEnter(*other);
                break;
            case ContactEvent::TriggerStay:
                if (other && (c->hooks() & hook::TriggerStay)) c->OnTriggerStay(*other);
                break;
        }
    }
}

}  // namespace

void ContactTracker::PairTable::Reset(size_t keys) {
    // The capacity stays a power of two, so masking can replace modulo, and at least twice the
    // keys, so probing meets an empty slot. For 100 keys, 16 doubles up to 256. It never shrinks.
    size_t cap = std::max<size_t>(slots.size(), 16);
    while (cap < 2 * keys) cap *= 2;
    // Raising the generation empties the table without touching its slots. When the counter wraps
    // to 0, untouched slots would look filled, so everything is wiped and counting restarts at 1.
    if (++gen == 0 || cap != slots.size()) {
        gen = 1;
        slots.assign(cap, Slot{});
    }
}

std::pair<uint32_t, bool> ContactTracker::PairTable::FindOrAdd(const PairKey& k, uint32_t next, bool solid) {
    const size_t mask = slots.size() - 1;
    // Probes linearly from the hashed slot; a slot from an older generation ends the search. A
    // pair already present keeps its stored index and kind. Reset must have run first, as an empty
    // table has no valid mask.
    for (size_t i = HashOf(k) & mask;; i = (i + 1) & mask) {
        Slot& slot = slots[i];
        if (slot.gen != gen) {
            slot = {k, next, gen, solid};
            return {next, true};
        }
        if (slot.key == k) return {slot.index, false};
    }
}

bool ContactTracker::PairTable::HasSolid(const PairKey& k) const {
    if (slots.empty()) return false;
    const size_t mask = slots.size() - 1;
    for (size_t i = HashOf(k) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots[i];
        if (slot.gen != gen) return false;
        // A trigger pair is stored too, but answers false here.
        if (slot.key == k) return slot.solid;
    }
}

void ContactTracker::PairTable::Prefetch(const PairKey& k) const {
    if (!slots.empty()) __builtin_prefetch(&slots[HashOf(k) & (slots.size() - 1)]);
}

void ContactTracker::IndexTouching() {
    touchingSet_.Reset(touching_.size());
    // The index is unused in this table; HasSolid reads just the flag.
    for (const PairKey& k : touching_) touchingSet_.FindOrAdd(k, 0, true);
    touchingEdited_ = false;
}

void ContactTracker::Forget(const ColliderRec* c) {
    for (auto* s : {&touching_, &overlapping_})
        s->erase(std::remove_if(s->begin(), s->end(), [c](const PairKey& k) { return k.a == c || k.b == c; }),
                 s->end());
    // The look-up table still holds the removed pairs, so it is rebuilt at the next Collect. The
    // overlap list needs no such mark: removal keeps it sorted.
    touchingEdited_ = true;
}

void ContactTracker::Clear() {
    touching_.clear();
    touchingEdited_ = true;
    overlapping_.clear();
}

size_t ContactTracker::Resolve(const btPersistentManifold& m, PointPair* out) {
    const int np = m.getNumContacts();
    const btCollisionObject* o0 = m.getBody0();
    const btCollisionObject* o1 = m.getBody1();
    // A manifold's points mostly share one child pair: resolve its sides once per pair.
    int index0 = 0, index1 = 0;
    PointPair same{};
    for (int j = 0; j < np; ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        if (j == 0 || pt.m_index0 != index0 || pt.m_index1 != index1) {
            index0 = pt.m_index0;
            index1 = pt.m_index1;
            const ColliderRec* a = ChildRec(o0, index0);
            const ColliderRec* b = ChildRec(o1, index1);
            same = {};
            // Skips points whose side has no record or whose collider has left, and contacts of a
            // collider with itself.
            if (a && b && a->collider && b->collider && a != b) {
                same.counts = true;
                same.trigger = a->trigger || b->trigger;
                same.flip = b->order < a->order;
                same.key = same.flip ? PairKey{b, a} : PairKey{a, b};
            }
        }
        // A gap is marked in this copy and not in `same`, because the next point of the same pair
        // may well overlap.
        out[j] = same;
        // A trigger counts only what overlaps.
        if (same.trigger && pt.getDistance() > 0) out[j].counts = false;
    }
    return static_cast<size_t>(np);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, WorkerPool& pool, std::vector<ContactEvent>& events) {
    // Pairs in order of first appearance; contact points are gathered only for pairs that
    // start touching this step, since nothing else reads them.
    solidFound_.clear();
    triggerFound_.clear();
    const int n = dispatcher.getNumManifolds();
    // Which pair each point stands for, read in parallel (the reads wait on memory scattered over
    // Bullet's pool and the records); the pairs are then taken in manifold order, without going
    // back to the manifolds unless a pair started touching.
    constexpr int kPerTask = 256;
    // Rounds up: 600 manifolds make 3 tasks, the last with 88.
    const int tasks = (n + kPerTask - 1) / kPerTask;
    // Each manifold owns a fixed block of slots, so tasks write without locks and the later pass
    // finds a block from the manifold's index.
    resolved_.resize(static_cast<size_t>(n) * MANIFOLD_CACHE_SIZE);
    pointCounts_.resize(n);
    taskPoints_.assign(tasks, 0);
    pool.Run(tasks, [&](int task) {
        size_t points = 0;
        for (int i = task * kPerTask, end = std::min(n, i + kPerTask); i < end; ++i) {
            const size_t np = Resolve(*dispatcher.getManifoldByIndexInternal(i),
                                      &resolved_[static_cast<size_t>(i) * MANIFOLD_CACHE_SIZE]);
            pointCounts_[i] = static_cast<uint8_t>(np);
            points += np;
        }
        taskPoints_[task] = points;
    });
    size_t points = 0;
    for (size_t p : taskPoints_) points += p;
    // The point count is an upper bound on the number of pairs, so the table cannot fill up during
    // the merge.
    pairIndex_.Reset(points);
    // Has to happen before the loop asks which pairs were already touching.
    if (touchingEdited_) IndexTouching();
    // No counted pair has null sides, so the first one is always looked up.
    PairKey lastKey{nullptr, nullptr};
    uint32_t lastAt = 0;
    constexpr int kAhead = 8;  // manifolds whose first pair's slots are asked for ahead of use
    for (int i = 0; i < n; ++i) {
        if (i + kAhead < n)
            if (const PointPair& ahead = resolved_[static_cast<size_t>(i + kAhead) * MANIFOLD_CACHE_SIZE];
                pointCounts_[i + kAhead] && ahead.counts) {
                pairIndex_.Prefetch(ahead.key);
                if (!ahead.trigger) touchingSet_.Prefetch(ahead.key);
            }
        const int np = pointCounts_[i];
        const PointPair* pp = &resolved_[static_cast<size_t>(i) * MANIFOLD_CACHE_SIZE];
        for (int j = 0; j < np; ++j) {
            if (!pp[j].counts) continue;
            const PairKey key = pp[j].key;
            const bool trig = pp[j].trigger;
            // A manifold's points mostly share one pair: look it up once.
            bool added = false;
            if (!(key == lastKey)) {
                // The index offered is the current size of the list the pair would join, so a new
                // pair lands exactly there when pushed below. The third solid pair gets 2.
                std::tie(lastAt, added) = pairIndex_.FindOrAdd(
                    key, static_cast<uint32_t>(trig ? triggerFound_.size() : solidFound_.size()), !trig);
                lastKey = key;
            }
            const uint32_t at = lastAt;
            if (trig) {
                if (added) triggerFound_.push_back(key);
                continue;
            }
            // Whether the pair is new is settled once, at its first point; later points and
            // manifolds reuse the answer.
            if (added) solidFound_.push_back({key, !touchingSet_.HasSolid(key), {}});
            SolidFound& f = solidFound_[at];
            if (!f.entered) continue;
            const btManifoldPoint& pt = dispatcher.getManifoldByIndexInternal(i)->getContactPoint(j);
            // For a flipped pair `key.a` is the manifold's second side, so the normal is negated
            // to keep pointing toward `key.a`.
            Vec3 normal = FromBt(pt.m_normalWorldOnB);  // toward o0
            if (pp[j].flip) normal = -normal;
            f.contacts.push_back({FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), normal});
        }
    }
    for (auto& f : solidFound_) {
        if (!f.entered) continue;
        const ColliderRec& a = *f.key.a;
        const ColliderRec& b = *f.key.b;
        const Vec3 va = VelocityOf(a), vb = VelocityOf(b);
        // Each side gets the other's velocity relative to its own and normals toward itself. If
        // `a` moves at 5 toward a resting `b`, `a` is told -5 and `b` is told 5. The contacts are
        // copied, so flipping them for one side leaves the other's intact.
        auto tell = [&](const ColliderRec& self, const ColliderRec& other, Vec3 rel, bool flip) {
            ContactEvent e{ContactEvent::CollisionEnter, Ref<Collider>(self.collider), Ref<Collider>(other.collider),
                           {}};
            e.collision.collider = Ref<Collider>(other.collider);
            e.collision.rigidbody = Ref<Rigidbody>(other.body ? other.body->rb : nullptr);
            e.collision.gameObject = Ref<SceneObject>(other.collider->gameObject());
            e.collision.relativeVelocity = rel;
            e.collision.contacts = f.contacts;
            if (flip)
                for (auto& c : e.collision.contacts) c.normal = -c.normal;
            events.push_back(std::move(e));
        };
        tell(a, b, vb - va, false);
        tell(b, a, va - vb, true);
    }
    for (const PairKey& k : triggerFound_) {
        // On the step a pair starts overlapping, each side gets both an enter and a stay, in that
        // order.
        const bool entered = !Has(overlapping_, k);
        for (int side = 0; side < 2; ++side) {
            const ColliderRec& self = side ? *k.b : *k.a;
            const ColliderRec& other = side ? *k.a : *k.b;
            if (entered)
                events.push_back(
                    {ContactEvent::TriggerEnter, Ref<Collider>(self.collider), Ref<Collider>(other.collider), {}});
            events.push_back(
                {ContactEvent::TriggerStay, Ref<Collider>(self.collider), Ref<Collider>(other.collider), {}});
        }
    }
    touching_.clear();
    // The list is kept beside the table so that Forget can edit it and the table can be rebuilt
    // from it.
    for (const auto& f : solidFound_) touching_.push_back(f.key);
    // This step's table holds exactly these as its solid pairs.
    std::swap(touchingSet_, pairIndex_);
    overlapping_.assign(triggerFound_.begin(), triggerFound_.end());
    // Needed by the binary search in Has. Sorting the copy after the events are queued keeps heap
    // addresses from influencing callback order.
    std::sort(overlapping_.begin(), overlapping_.end());
}

void ContactTracker::Dispatch(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        Collider* self = e.self.get();
        // Checked for each event, since an earlier callback may have destroyed or deactivated this
        // side.
        if (!self || !self->gameObject().activeInHierarchy()) continue;
        Ref<SceneObject> bodyObj;
        // The body's object is noted before the first delivery, whose callbacks could destroy the
        // collider. When both share one object it stays empty, so nothing is told twice.
        if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
            bodyObj = Ref<SceneObject>(rb->gameObject());
        Deliver(self->gameObject(), e);
        if (SceneObject* o = bodyObj.get(); o && o->activeInHierarchy()) Deliver(*o, e);
    }
}

}  // namespace cw
