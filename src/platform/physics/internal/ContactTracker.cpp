#include "platform/physics/internal/ContactTracker.h"

#include <algorithm>
#include <tuple>

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/Records.h"

namespace cw {
namespace {

size_t HashOf(const PairKey& k) {
    const auto x = reinterpret_cast<uintptr_t>(k.a), y = reinterpret_cast<uintptr_t>(k.b);
    return std::hash<uintptr_t>{}(x ^ (y * 0x9E3779B97F4A7C15ull));
}

bool Has(const std::vector<PairKey>& sorted, const PairKey& k) {
    return std::binary_search(sorted.begin(), sorted.end(), k);
}

Vec3 VelocityOf(const ColliderRec& c) {
    const BodyRec* b = c.body;
    if (!b || !b->rb) return Vec3(0);
    return b->velocityBefore;
}

void Deliver(SceneObject& obj, const ContactEvent& e) {
    std::vector<Ref<Component>> comps;
    comps.reserve(obj.components().size());
    for (auto& c : obj.components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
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
    size_t cap = std::max<size_t>(slots.size(), 16);
    while (cap < 2 * keys) cap *= 2;
    if (++gen == 0 || cap != slots.size()) {
        gen = 1;
        slots.assign(cap, Slot{});
    }
}

std::pair<uint32_t, bool> ContactTracker::PairTable::FindOrAdd(const PairKey& k, uint32_t next) {
    const size_t mask = slots.size() - 1;
    for (size_t i = HashOf(k) & mask;; i = (i + 1) & mask) {
        Slot& slot = slots[i];
        if (slot.gen != gen) {
            slot = {k, next, gen};
            return {next, true};
        }
        if (slot.key == k) return {slot.index, false};
    }
}

bool ContactTracker::PairTable::Has(const PairKey& k) const {
    if (slots.empty()) return false;
    const size_t mask = slots.size() - 1;
    for (size_t i = HashOf(k) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots[i];
        if (slot.gen != gen) return false;
        if (slot.key == k) return true;
    }
}

void ContactTracker::IndexTouching() {
    touchingSet_.Reset(touching_.size());
    for (const PairKey& k : touching_) touchingSet_.FindOrAdd(k, 0);
    touchingEdited_ = false;
}

void ContactTracker::Forget(const ColliderRec* c) {
    for (auto* s : {&touching_, &overlapping_})
        s->erase(std::remove_if(s->begin(), s->end(), [c](const PairKey& k) { return k.a == c || k.b == c; }),
                 s->end());
    touchingEdited_ = true;
}

void ContactTracker::Clear() {
    touching_.clear();
    touchingEdited_ = true;
    overlapping_.clear();
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, std::vector<ContactEvent>& events) {
    // Pairs in order of first appearance; contact points are gathered only for pairs that
    // start touching this step, since nothing else reads them.
    solidFound_.clear();
    triggerFound_.clear();
    const int n = dispatcher.getNumManifolds();
    size_t points = 0;
    for (int i = 0; i < n; ++i) points += dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
    pairIndex_.Reset(points);
    if (touchingEdited_) IndexTouching();
    PairKey lastKey{nullptr, nullptr};
    uint32_t lastAt = 0;
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            const ColliderRec* a = ChildRec(o0, pt.m_index0);
            const ColliderRec* b = ChildRec(o1, pt.m_index1);
            if (!a || !b || !a->collider || !b->collider || a == b) continue;
            const bool trig = a->trigger || b->trigger;
            if (trig && pt.getDistance() > 0) continue;
            bool flip = false;
            if (b->order < a->order) {
                std::swap(a, b);
                flip = true;
            }
            const PairKey key{a, b};
            // A manifold's points mostly share one pair: look it up once.
            bool added = false;
            if (!(key == lastKey)) {
                std::tie(lastAt, added) =
                    pairIndex_.FindOrAdd(key, static_cast<uint32_t>(trig ? triggerFound_.size() : solidFound_.size()));
                lastKey = key;
            }
            const uint32_t at = lastAt;
            if (trig) {
                if (added) triggerFound_.push_back(key);
                continue;
            }
            if (added) solidFound_.push_back({key, !touchingSet_.Has(key), {}});
            SolidFound& f = solidFound_[at];
            if (!f.entered) continue;
            Vec3 normal = FromBt(pt.m_normalWorldOnB);  // toward o0
            if (flip) normal = -normal;
            f.contacts.push_back({FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), normal});
        }
    }
    for (auto& f : solidFound_) {
        if (!f.entered) continue;
        const ColliderRec& a = *f.key.a;
        const ColliderRec& b = *f.key.b;
        const Vec3 va = VelocityOf(a), vb = VelocityOf(b);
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
    for (const auto& f : solidFound_) touching_.push_back(f.key);
    IndexTouching();
    overlapping_.assign(triggerFound_.begin(), triggerFound_.end());
    std::sort(overlapping_.begin(), overlapping_.end());
}

void ContactTracker::Dispatch(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        Collider* self = e.self.get();
        if (!self || !self->gameObject().activeInHierarchy()) continue;
        Ref<SceneObject> bodyObj;
        if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
            bodyObj = Ref<SceneObject>(rb->gameObject());
        Deliver(self->gameObject(), e);
        if (SceneObject* o = bodyObj.get(); o && o->activeInHierarchy()) Deliver(*o, e);
    }
}

}  // namespace cw
