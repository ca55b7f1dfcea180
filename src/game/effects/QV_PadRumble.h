// The game controller's rumble for the run's hits: each pulse (0..1, from the hit feedback's hard
// hits and kills) runs both motors for a moment, longer and heavier for a stronger one, and a
// loss of the car's health or armour pulses by the amount lost. Felt only while the player drives
// with a controller (the device last used), so a pad lying on the desk stays still.
#pragma once

#include "game/gameplay/CarLossWatch.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_PadRumble : public Component {
public:
    float gain = 1.6f;          // pulse strength per unit asked for (the camera shake's trauma)
    float shortest = 0.08f;     // s of the weakest pulse...
    float longest = 0.3f;       // ...and of a full one
    float fullDamageLoss = 30;  // health and armour lost at once for a full pulse

    void Pulse(float strength);

    void LateUpdate() override;

    static void Reflect(TypeBuilder<QV_PadRumble>& t);

private:
    void Rumble(float strength);  // 0..1, after the gain
    CarLossWatch losses_;
};

}  // namespace cw
