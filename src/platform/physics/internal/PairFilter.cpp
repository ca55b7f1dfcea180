/*
 * Filters pairs in two stages. PairWanted judges whole collision objects for the broadphase,
 * reading each through SideOf, which turns a body or a lone collider into the same set of flags.
 * ChildPairAllowed then judges single colliders inside compounds by the records their shapes
 * carry.
 */
#include "platform/physics/internal/PairFilter.h"

#include "platform/physics/internal/Records.h"

namespace cw {
namespace {

struct Side {
    const BodyRec* body = nullptr;  // the body of a solid collider, or a trigger's carrier
    bool dynamic = false, trigger = false, lone = false, empty = false;
    const ColliderRec* rec = nullptr;
};

Side SideOf(const btCollisionObject* o) {
    Side s;
    if (const BodyRec* b = BodyOf(o)) {
        s.body = b;
        s.dynamic = b->dynamic();
        // A body without colliders keeps a placeholder shape, and this flag makes PairWanted
        // refuse its pairs.
        s.empty = b->children.empty();
    } else if (const ColliderRec* c = LoneOf(o)) {
        s.lone = true;
        s.rec = c;
        s.trigger = c->trigger;
        s.body = c->triggerBody;
    }
    return s;
}

}  // namespace

bool PairFilter::PairWanted(const btCollisionObject* o0, const btCollisionObject* o1) const {
    if (o0->getUserIndex() == kQueryProbe || o1->getUserIndex() == kQueryProbe) return true;
    const Side a = SideOf(o0), b = SideOf(o1);
    if (a.empty || b.empty) return false;
    if (a.trigger && b.trigger) return false;
    if (a.body && a.body == b.body) return false;
    // Layers are compared here for two lone objects. A body's children may sit on different
    // layers, so pairs with a body leave that to ChildPairAllowed.
    if (a.lone && b.lone) {
        if (!a.rec->collider || !b.rec->collider) return false;
        if (!LayersCollide(a.rec->objectLayer, b.rec->objectLayer)) return false;
    }
    if (a.trigger || b.trigger) return a.body || b.body || a.dynamic || b.dynamic;
    return a.dynamic || b.dynamic;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    return PairWanted(static_cast<const btCollisionObject*>(p0->m_clientObject),
                      static_cast<const btCollisionObject*>(p1->m_clientObject));
}

bool PairFilter::ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    const ColliderRec* a = RecOf(s0);
    const ColliderRec* b = RecOf(s1);
    // A shape without a record passes, while a record whose collider has left blocks the pair.
    if (!a || !b) return true;
    if (!a->collider || !b->collider) return false;
    if (a->trigger && b->trigger) return false;
    return !a->filter || a->filter->LayersCollide(a->objectLayer, b->objectLayer);
}

}  // namespace cw
