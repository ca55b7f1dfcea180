// Keeps the player's car in sight behind the level's dressing: a root object on one of `layers`
// (props, street lamps) that stands between the main camera and the car fades to `fadedAlpha`
// over `fadeTime` and comes back the same way once the car is clear of it. It is in the way when
// the sight line from the camera to a point `aimHeight` above the car's origin, widened by
// `clearance` metres, passes through the box of one of its meshes. Only what is drawn changes,
// just before each drawn frame: a run that never draws (headless) never fades anything, and a
// frame drawn after a long gap (the first one, a screenshot) shows the dressing as it stands
// without fading in between.
#pragma once

#include <vector>

#include "platform/content/ProjectSettings.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class MeshRenderer;

class QV_OccluderFade : public Component {
public:
    LayerMask layers;         // of the root objects that may fade
    float fadedAlpha = 0.3f;  // of each mesh's own alpha, while the object hides the car
    float fadeTime = 0.25f;   // seconds from shown to faded and back
    float clearance = 1.2f;   // metres around the sight line
    float aimHeight = 1.0f;   // where on the car the sight line ends, above its origin

    // The objects that fade or are fading now.
    size_t fading() const { return faded_.size(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnBeforeDraw() override;

    static void Reflect(TypeBuilder<QV_OccluderFade>& t);

private:
    struct Faded {
        Ref<SceneObject> object;
        std::vector<std::pair<Ref<MeshRenderer>, float>> alphas;  // each mesh and its own alpha
        float amount = 0;                                         // 0 shown .. 1 faded
    };
    // Whether `object` stands in the way of a sight line from `eye` to `target`.
    bool Hides(const SceneObject& object, const Vec3& eye, const Vec3& target) const;
    void Apply(const Faded& f) const;
    void RestoreAll();

    std::vector<Faded> faded_;
    float lastDraw_ = -1;
    mutable std::vector<MeshRenderer*> scratch_;
};

}  // namespace cw
