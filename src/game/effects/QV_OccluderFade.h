// Keeps the player's car in sight behind the level's props: a prop that stands between the main
// camera and the car fades to `fadedAlpha` over `fadeTime` and comes back the same way once the
// car is clear of it. A prop is in the way when the sight line from the camera to a point
// `aimHeight` above the car's origin, widened by `clearance` metres, passes through the box of
// one of its meshes. Only what is drawn changes, just before each drawn frame: a run that never
// draws (headless) never fades anything, and a frame drawn after a long gap (the first one, a
// screenshot) shows the props as they stand without fading in between.
#pragma once

#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class MeshRenderer;
class QV_Prop;

class QV_OccluderFade : public Component {
public:
    float fadedAlpha = 0.3f;  // of each mesh's own alpha, while the prop hides the car
    float fadeTime = 0.25f;   // seconds from shown to faded and back
    float clearance = 1.2f;   // metres around the sight line
    float aimHeight = 1.0f;   // where on the car the sight line ends, above its origin

    // The props that fade or are fading now.
    size_t fading() const { return faded_.size(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnBeforeDraw() override;

    static void Reflect(TypeBuilder<QV_OccluderFade>& t);

private:
    struct Faded {
        Ref<QV_Prop> prop;
        std::vector<std::pair<Ref<MeshRenderer>, float>> alphas;  // each mesh and its own alpha
        float amount = 0;                                         // 0 shown .. 1 faded
    };
    // Whether `prop` stands in the way of a sight line from `eye` to `target`.
    bool Hides(const QV_Prop& prop, const Vec3& eye, const Vec3& target) const;
    void Apply(const Faded& f) const;
    void RestoreAll();

    std::vector<Faded> faded_;
    float lastDraw_ = -1;
    mutable std::vector<MeshRenderer*> scratch_;
};

}  // namespace cw
