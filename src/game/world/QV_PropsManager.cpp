/*
 * Start runs Spawn, which clones each entry's template, gives the clone a drawn position and turn,
 * and tests its box against the clones already in spawnedProps, deactivating it on a hit. The
 * boxes are given up for destruction as the pass goes on but still serve its later tests, so the
 * scatter has to finish within one call.
 */
#include "game/world/QV_PropsManager.h"

#include "game/world/QV_BoundsExtension.h"
#include "game/world/QV_Prop.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"

namespace cw {

void QV_PropsManager::Start() { Spawn(); }

void QV_PropsManager::Spawn() {
    bool anyArea = false;
    // Without a usable area GetRandomPosition returns the origin, which would pile every clone up
    // there.
    for (auto& a : spawnableAreas) anyArea = anyArea || a;
    if (!anyArea) {
        Log::Error(gameObject().Path() + ": QV_PropsManager has no spawn areas; no props placed");
        return;
    }
    for (auto& entry : props) {
        if (!entry.prop) continue;
        const Transform& templ = entry.prop->transform();
        for (int i = 0; i < entry.amount; ++i) {
            QV_Prop* clone = Instantiate(*entry.prop, templ.position(), templ.rotation());
            spawnedProps.emplace_back(clone);

            const Vec3 at = GetRandomPosition();
            const float theta = engine().random().Range(clone->minRotation, clone->maxRotation);

            // Turn in place about the world vertical through a temporary pivot, so the turn comes
            // after the template's own rotation.
            Transform& ct = clone->transform();
            SceneObject* pivot = gameObject().scene().CreateObject("SpawnedPropParent");
            // The pivot stands exactly where the clone does, so the clone has no offset from it
            // and the turn cannot swing it away from the drawn point.
            pivot->transform().SetPosition(ct.position());
            ct.SetParent(&pivot->transform(), true);
            pivot->transform().SetPositionAndRotation(at, glm::angleAxis(glm::radians(theta), math::Up));
            ct.SetParent(nullptr, true);
            Destroy(pivot);

            const Vec3 p = ct.position();
            // The drawn point has y 0, so the template's height is put back: a template at y 2 and
            // a draw of (5, 0, 7) end at (5, 2, 7).
            ct.SetPosition(Vec3(p.x, templ.position().y, p.z));
            ++totalProps;

            BoxCollider* box = clone->triggerCollider.get();
            if (CheckIfClipping(box)) clone->gameObject().SetActive(false);
            // Removed at the end of the frame: later clones of this pass still test against it.
            if (box) Destroy(box);
        }
    }
}

Vec3 QV_PropsManager::GetRandomPosition() {
    std::vector<BoxCollider*> areas;
    for (auto& a : spawnableAreas)
        if (a) areas.push_back(a.get());
    if (areas.empty()) return Vec3(0);
    // Areas are equally likely whatever their size, so a small one is filled more densely.
    const Bounds b = areas[engine().random().Range(0, static_cast<int>(areas.size()))]->bounds();
    const float x = engine().random().Range(b.min().x, b.max().x);
    const float z = engine().random().Range(b.min().z, b.max().z);
    return Vec3(x, 0, z);
}

bool QV_PropsManager::CheckIfClipping(BoxCollider* propBound) const {
    if (!propBound) return false;
    const Transform& self = propBound->transform();
    for (auto& prop : spawnedProps) {
        if (!prop) continue;
        if (self.IsChildOf(prop->transform())) continue;  // the clone under test
        if (!prop->gameObject().activeInHierarchy()) continue;
        // A prop without a box cannot be clipped against.
        if (!prop->triggerCollider) continue;
        // With the clone at x 5 and its box from 4 to 6, an older box from 0 to 4.5 gives the
        // nearest point 4.5, which is a clip on that axis.
        if (QV_BoundsExtension::ContainBounds(self, propBound->bounds(), prop->triggerCollider->bounds())) return true;
    }
    return false;
}

}  // namespace cw
