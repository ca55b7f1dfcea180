// On a lamp post that can be knocked over. Once its object leans past `tiltAngle` it is down: its
// solid colliders move to `fallenLayer` (debris the car and the zombies pass over, so the pole
// does not ride the bumper as a shield), and the light sputters for `sputterTime` and goes out for
// good, the bulb no longer glowing; `fallSound` is heard from the lamp as it goes down. Scaled
// time, so a pause holds the sputter; it draws on no random numbers.
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class AudioClip;
class Light;
class MeshRenderer;

class QV_LampPost : public Component {
public:
    Ref<Light> light;
    Ref<MeshRenderer> bulb;
    float tiltAngle = 45;     // degrees from upright
    float sputterTime = 0.5f;  // s
    std::string fallenLayer;   // empty: the colliders keep their layer
    Ref<AudioClip> fallSound;  // none: it falls silently
    float fallVolume = 0.8f;

    void Start() override;
    void Update() override;
    bool isDown() const { return fellAt_ >= 0; }
    bool isOut() const { return out_; }

    static void Reflect(TypeBuilder<QV_LampPost>& t);

private:
    void Fall();
    void SetLit(bool lit);

    float fellAt_ = -1;  // game time it leaned past the angle; below zero while upright
    bool out_ = false;
    float intensity_ = 0;  // the light's and the bulb's settings while lit
    Color emission_{0, 0, 0, 0};
};

}  // namespace cw
