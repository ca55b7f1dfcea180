/*
 * Lowers the alpha of meshes on the sight line and puts it back afterwards. Before a draw,
 * OnBeforeDraw collects the roots in the way, records each new one in faded_ with the alphas its
 * meshes have, moves each entry's amount towards 1 or 0 and lets Apply write the result. It drops
 * an entry only at amount 0, when Apply has already put the alphas back; OnDisable restores
 * whatever is left at once.
 */
#include "game/effects/QV_OccluderFade.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/core/DrawnWork.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace cw {
namespace {

// A gap between drawn frames longer than this is not faded across: the objects just take their state.
constexpr float kLongGap = 0.5f;

// Whether the segment from a to b passes through the box [lo, hi] (slabs).
bool SegmentHitsBox(const Vec3& a, const Vec3& b, const Vec3& lo, const Vec3& hi) {
    const Vec3 d = b - a;
    float t0 = 0, t1 = 1;
    for (int k = 0; k < 3; ++k) {
        // Almost parallel to this pair of faces: dividing by d[k] would blow up, so it is enough
        // that the segment starts between them.
        if (std::abs(d[k]) < 1e-6f) {
            if (a[k] < lo[k] || a[k] > hi[k]) return false;
            continue;
        }
        // Entry and exit as fractions of the segment: going from 0 to 10 with the box at 4 to 6, u
        // is 0.4 and v is 0.6. The box is hit if the ranges of all three axes overlap within 0 to
        // 1.
        float u = (lo[k] - a[k]) / d[k], v = (hi[k] - a[k]) / d[k];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

void QV_OccluderFade::OnEnable() { DrawnWork::Of(engine()).Join(*this); }

void QV_OccluderFade::OnDisable() {
    DrawnWork::Of(engine()).Leave(*this);
    RestoreAll();
    // Makes the first draw after re-enabling take a full step instead of measuring a gap from an
    // old time.
    lastDraw_ = -1;
}

bool QV_OccluderFade::Hides(const SceneObject& object, const Vec3& eye, const Vec3& target) const {
    scratch_.clear();
    object.GetComponentsInChildren<MeshRenderer>(scratch_);
    for (const MeshRenderer* r : scratch_) {
        if (!r->isActiveAndEnabled()) continue;
        const Transform& t = r->transform();
        Vec3 lo, hi;
        r->localBounds(lo, hi);
        // The clearance in the mesh's own units, axis by axis.
        const Vec3 widen = clearance / glm::max(glm::abs(t.lossyScale()), Vec3(1e-3f));
        if (SegmentHitsBox(t.InverseTransformPoint(eye), t.InverseTransformPoint(target), lo - widen, hi + widen))
            return true;
    }
    return false;
}

void QV_OccluderFade::OnBeforeDraw() {
    const float now = engine().timeState().unscaledTime, gap = now - lastDraw_;
    // With fadeTime 0.25 a gap of 0.05 s gives a step of 0.2, so five such frames fade fully.
    const float step = lastDraw_ >= 0 && gap > 0 && gap < kLongGap ? gap / std::max(fadeTime, 1e-3f) : 1.0f;
    lastDraw_ = now;

    std::vector<SceneObject*> inWay;
    const Camera* cam = Camera::MainOf(engine());
    const QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    const QV_PlayerManager* car = gm ? gm->playerVehicle.get() : nullptr;
    if (cam && car && car->gameObject().activeInHierarchy()) {
        const Vec3 eye = cam->transform().position(), target = car->transform().position() + Vec3(0, aimHeight, 0);
        for (SceneObject* o : gameObject().scene().roots())
            if (layers.Contains(o->layer) && o->activeInHierarchy() && Hides(*o, eye, target)) inWay.push_back(o);
    }
    for (SceneObject* o : inWay) {
        // A known object keeps its recorded alphas: reading them again in mid-fade would take a
        // faded value for the mesh's own.
        if (std::any_of(faded_.begin(), faded_.end(), [&](const Faded& f) { return f.object.get() == o; })) continue;
        Faded& f = faded_.emplace_back();
        f.object = o;
        scratch_.clear();
        o->GetComponentsInChildren<MeshRenderer>(scratch_);
        for (MeshRenderer* r : scratch_) f.alphas.emplace_back(r, r->color.a);
    }
    for (Faded& f : faded_) {
        const bool hides = std::find(inWay.begin(), inWay.end(), f.object.get()) != inWay.end();
        // An object gone from the scene may leave meshes behind: they show at once.
        f.amount = !f.object ? 0 : hides ? std::min(1.0f, f.amount + step) : std::max(0.0f, f.amount - step);
        Apply(f);
    }
    std::erase_if(faded_, [](const Faded& f) { return f.amount <= 0; });
}

void QV_OccluderFade::Apply(const Faded& f) const {
    // At amount 0 each mesh gets its own alpha back exactly.
    const float k = 1 + (fadedAlpha - 1) * f.amount;
    // Halfway to a fadedAlpha of 0.3, k is 0.65, so a mesh whose own alpha is 0.8 is drawn at
    // 0.52.
    for (const auto& [r, alpha] : f.alphas)
        if (MeshRenderer* m = r.get()) m->color.a = alpha * k;
}

void QV_OccluderFade::RestoreAll() {
    for (Faded& f : faded_) {
        f.amount = 0;
        Apply(f);
    }
    faded_.clear();
}

}  // namespace cw
