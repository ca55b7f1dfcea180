// On each piece of a breakable object: holds the piece frozen until something that is not
// another piece hits it hard enough, then hands it to physics for good.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Rigidbody;

class QV_Fragments : public Component {
public:
    static constexpr float ReleaseSpeed = 0.05f;  // m/s of relative contact speed
    static constexpr const char* FragmentLayer = "Fragment";

    Ref<Rigidbody> rigid;

    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Reflect(TypeBuilder<QV_Fragments>& t);
};

}  // namespace cw
