#include "game/world/QV_PropKeepOut.h"

#include <vector>

#include "game/world/QV_Prop.h"
#include "game/world/QV_PropsManager.h"
#include "platform/physics/BoxCollider.h"

namespace cw {

void QV_PropKeepOut::Update() {
    // The scatter places its clones in its Start; their footprints go at the end of that frame.
    if (!scatter || scatter->spawnedProps.empty()) return;
    ClearProps();
    SetEnabled(false);
}

int QV_PropKeepOut::ClearProps() {
    if (!scatter) return 0;
    std::vector<Bounds> keep;
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
        if (c->isTrigger) continue;
        Bounds b = c->bounds();
        b.size += Vec3(2 * margin);
        keep.push_back(b);
    }
    int hidden = 0;
    for (auto& prop : scatter->spawnedProps) {
        if (!prop || !prop->triggerCollider || !prop->gameObject().activeInHierarchy()) continue;
        const Bounds footprint = prop->triggerCollider->bounds();
        for (const Bounds& b : keep)
            if (footprint.Intersects(b)) {
                prop->gameObject().SetActive(false);
                ++hidden;
                break;
            }
    }
    return hidden;
}

}  // namespace cw
