#include "game/effects/QV_SkidMarks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/WheelCollider.h"

namespace cw {

void QV_SkidMarks::Start() {
    for (WheelCollider* w : gameObject().GetComponentsInChildren<WheelCollider>(true)) tracks_.push_back({Ref<WheelCollider>(w)});
}

size_t QV_SkidMarks::shown() const {
    return static_cast<size_t>(std::count_if(strips_.begin(), strips_.end(), [](const Strip& s) {
        return s.object && s.object->activeSelf();
    }));
}

void QV_SkidMarks::LateUpdate() {
    const float dt = engine().timeState().deltaTime;
    for (Strip& s : strips_) {
        if (!s.object || !s.object->activeSelf()) continue;
        s.age += dt;
        if (s.age >= lifeTime) {
            s.object->SetActive(false);
            continue;
        }
        const float left = fadeTime > 0 ? std::clamp((lifeTime - s.age) / fadeTime, 0.0f, 1.0f) : 1.0f;
        if (s.renderer) s.renderer->color.a = color.a * left;
    }

    const Vec3 up = transform().up();
    for (Track& t : tracks_) {
        const WheelCollider* w = t.wheel.get();
        if (!w || !w->isActiveAndEnabled() || !w->isGrounded() || w->slip() < minSlip) {
            t.laying = false;
            continue;
        }
        // Where the tyre touches: down from its attachment by the suspension's length and the radius.
        const Vec3 at = w->transform().position() - up * (w->suspensionRestLength - w->compression() + w->radius);
        const Vec3 to(at.x, at.y + height, at.z);
        const float moved = glm::length(Vec2(to.x - t.from.x, to.z - t.from.z));
        if (t.laying && moved > 3) t.laying = false;  // put somewhere else, not driven there
        if (!t.laying) {
            t.laying = true;
            t.from = to;
            t.heading = Vec2(0);
        } else if (moved > 0.15f) {
            Lay(t, to);
        }
    }
}

void QV_SkidMarks::Lay(Track& t, const Vec3& to) {
    if (maxStrips <= 0) return;
    Strip* s = nullptr;
    if (strips_.size() < static_cast<size_t>(maxStrips)) {
        SceneObject* o = gameObject().scene().CreateObject("Skid Mark");
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = PrimitiveMesh::Box;
        r->castShadows = r->receiveShadows = false;
        s = &strips_.emplace_back(Strip{Ref<SceneObject>(o), Ref<MeshRenderer>(r)});
    } else {
        s = &strips_[next_];
        next_ = (next_ + 1) % strips_.size();
        if (!s->object) return;
        s->object->SetActive(true);
    }
    s->age = 0;
    if (s->renderer) s->renderer->color = color;
    const Vec2 step(to.x - t.from.x, to.z - t.from.z);
    const float length = glm::length(step);
    const Vec2 heading = step / length;
    // Where the mark bends, the strip reaches back over the last one by as much as the bend
    // opens at its edge; strips in a line just meet, so their overlaps do not show as darker bands.
    const float bend = t.heading == Vec2(0) ? 0 : std::abs(heading.x * t.heading.y - heading.y * t.heading.x);
    const float reach = 0.5f * width * bend;
    const Vec3 mid = (t.from + to) * 0.5f - Vec3(heading.x, 0, heading.y) * (reach * 0.5f);
    Transform& tr = s->object->transform();
    tr.SetPositionAndRotation(mid, math::Euler(0, glm::degrees(std::atan2(heading.x, heading.y)), 0));
    tr.SetLocalScale(Vec3(width, 0.004f, length + reach));
    t.from = to;
    t.heading = heading;
}

void QV_SkidMarks::OnDestroy() {
    for (Strip& s : strips_)
        if (s.object) engine().Destroy(*s.object);
    strips_.clear();
}

}  // namespace cw
