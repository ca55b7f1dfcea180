// On a lamp that can be knocked over: once its object leans past `tiltAngle`, the light sputters
// for `sputterTime` and goes out for good, and the bulb stops glowing. Scaled time, so a pause
// holds the sputter; it draws on no random numbers, so the game plays as it would without it.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Light;
class MeshRenderer;

class QV_LampOut : public Component {
public:
    Ref<Light> light;
    Ref<MeshRenderer> bulb;
    float tiltAngle = 45;     // degrees from upright
    float sputterTime = 0.5f;  // s

    void Update() override;
    bool isOut() const { return out_; }

    static void Reflect(TypeBuilder<QV_LampOut>& t);

private:
    void SetLit(bool lit);

    float fellAt_ = -1;  // game time it leaned past the angle; below zero while upright
    bool out_ = false;
    float intensity_ = 0;
    Color emission_{0, 0, 0, 0};
    bool taken_ = false;  // the lit settings above were read
};

}  // namespace cw
