// A splat of blood on the ground where a zombie died: it spreads in `growTime`, lies, fades out
// over the last `fadeTime` of its `lifeTime` and is removed. Its look is the MeshRenderers below
// it (flat discs).
#pragma once

#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class MeshRenderer;

class QV_BloodSplat : public Component {
public:
    float lifeTime = 8;
    float growTime = 0.25f;
    float fadeTime = 3;

    void Awake() override;
    void Update() override;

    static void Reflect(TypeBuilder<QV_BloodSplat>& t);

private:
    struct Part {
        Ref<MeshRenderer> renderer;
        float alpha;
    };
    std::vector<Part> parts_;
    Vec3 fullScale_{1};
    float age_ = 0;
};

}  // namespace cw
