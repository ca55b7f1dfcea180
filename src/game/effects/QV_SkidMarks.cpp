#include "game/effects/QV_SkidMarks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/WheelCollider.h"

namespace cw {

void QV_SkidMarks::Start() {
    for (WheelCollider* w : gameObject().GetComponentsInChildren<WheelCollider>(true))
        tracks_.push_back({Ref<WheelCollider>(w)});
}

size_t QV_SkidMarks::shown() const {
    return static_cast<size_t>(std::count_if(strips_.begin(), strips_.end(), [](const Strip& s) { return s.lying; }));
}

void QV_SkidMarks::LateUpdate() {
    const float dt = engine().timeState().deltaTime;
    for (Strip& s : strips_) {
        if (!s.lying) continue;
        s.age += dt;
        MeshRenderer* r = s.renderer.get();
        if (!r || s.age >= lifeTime) {
            if (r) r->SetEnabled(false);
            s.lying = false;
            continue;
        }
        if (s.age > lifeTime - fadeTime) r->color.a = color.a * (lifeTime - s.age) / fadeTime;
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
    if (!holder_) {  // the first mark, or the marks were cleared away with their holder
        holder_ = gameObject().scene().CreateObject("Skid Marks");
        strips_.clear();
        next_ = 0;
    }
    Strip* s = nullptr;
    if (strips_.size() < static_cast<size_t>(maxStrips)) {
        auto* r = gameObject().scene().CreateObject("Skid Mark", &holder_->transform())->AddComponent<MeshRenderer>();
        r->mesh = PrimitiveMesh::Box;
        r->castShadows = r->receiveShadows = false;
        s = &strips_.emplace_back(Strip{Ref<MeshRenderer>(r)});
    } else {
        s = &strips_[next_];
        next_ = (next_ + 1) % strips_.size();
    }
    MeshRenderer* r = s->renderer.get();
    if (!r) return;
    r->SetEnabled(true);
    r->color = color;
    s->age = 0;
    s->lying = true;
    const Vec2 step(to.x - t.from.x, to.z - t.from.z);
    const float length = glm::length(step);
    const Vec2 heading = step / length;
    // Where the mark bends, the strip reaches back over the last one by as much as the bend
    // opens at its edge; strips in a line just meet, so their overlaps do not show as darker bands.
    const float bend = t.heading == Vec2(0) ? 0 : std::abs(heading.x * t.heading.y - heading.y * t.heading.x);
    const float reach = 0.5f * width * bend;
    const Vec3 mid = (t.from + to) * 0.5f - Vec3(heading.x, 0, heading.y) * (reach * 0.5f);
    Transform& tr = r->transform();
    tr.SetPositionAndRotation(mid, math::Euler(0, glm::degrees(std::atan2(heading.x, heading.y)), 0));
    tr.SetLocalScale(Vec3(width, 0.004f, length + reach));
    t.from = to;
    t.heading = heading;
}

void QV_SkidMarks::OnDestroy() {
    if (holder_) engine().Destroy(*holder_);
    strips_.clear();
}

}  // namespace cw
