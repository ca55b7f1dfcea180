// On a light inside a fire: flickers its brightness and wanders about (0, 1, 0) of its parent
// with smooth noise until it is put out.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Light;

class QV_FireLight : public Component {
public:
    float m_Rnd = 0;  // per-instance noise offset
    bool m_Burning = true;
    Ref<Light> m_Light;

    void Start() override;
    void Update() override;
    // Stops the flicker for good and switches the light off.
    void Extinguish();

    static void Reflect(TypeBuilder<QV_FireLight>& t);
};

}  // namespace cw
