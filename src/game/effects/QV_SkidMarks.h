// Dark marks the tyres leave on the ground where they slide or spin: on the car's root, for every
// WheelCollider below it. A wheel slipping past `minSlip` lays a strip from where it was the last
// frame to where it is; strips fade over the last `fadeTime` of their `lifeTime`. At most
// `maxStrips` lie at once; past that the oldest is laid again. The strips are children of one
// "Skid Marks" object at the scene's root; a strip that has faded is only switched off, so that
// marks coming and going leave the scene's hierarchy as it is.
#pragma once

#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class MeshRenderer;
class WheelCollider;

class QV_SkidMarks : public Component {
public:
    float minSlip = 0.3f;
    float width = 0.22f;    // m
    float height = 0.035f;  // m above the tyre's contact: over the fields and the road paint
    float lifeTime = 8;
    float fadeTime = 3;
    int maxStrips = 240;
    Color color{0.06f, 0.06f, 0.06f, 0.6f};

    size_t shown() const;  // strips lying now

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<QV_SkidMarks>& t);

private:
    struct Track {
        Ref<WheelCollider> wheel;
        bool laying = false;  // slid last frame too: `from` is where its mark goes on from
        Vec3 from{0};
        Vec2 heading{0};  // of its last strip, zero when none
    };
    struct Strip {
        Ref<MeshRenderer> renderer;
        float age = 0;
        bool lying = false;
    };
    void Lay(Track& t, const Vec3& to);

    Ref<SceneObject> holder_;
    std::vector<Track> tracks_;
    std::vector<Strip> strips_;
    size_t next_ = 0;  // the strip laid next once all are made
};

}  // namespace cw
