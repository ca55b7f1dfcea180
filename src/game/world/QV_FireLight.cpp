/*
 * Start draws a random noise offset and caches the light; Update samples noise from that offset
 * until Extinguish clears the flag.
 */
#include "game/world/QV_FireLight.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/Light.h"

namespace cw {

void QV_FireLight::Start() {
    m_Rnd = engine().random().value() * 100;
    m_Light = Ref<Light>(GetComponent<Light>());
}

// Driven by scaled time, so a paused game holds the flame still.
void QV_FireLight::Update() {
    if (!m_Burning) return;
    const float t = engine().timeState().time;
    if (m_Light) m_Light->intensity = 2 * PerlinNoise(m_Rnd + t, m_Rnd + 1 + t);
    // The three axes sample one diagonal 2 units apart at speed 2, so y shows now what x will show
    // a second later.
    const float x = PerlinNoise(m_Rnd + 2 * t, m_Rnd + 1 + 2 * t) - 0.5f;
    const float y = PerlinNoise(m_Rnd + 2 + 2 * t, m_Rnd + 3 + 2 * t) - 0.5f;
    const float z = PerlinNoise(m_Rnd + 4 + 2 * t, m_Rnd + 5 + 2 * t) - 0.5f;
    transform().SetLocalPosition(Vec3(0, 1, 0) + Vec3(x, y, z) * 1.0f);
}

void QV_FireLight::Extinguish() {
    m_Burning = false;
    if (m_Light) m_Light->SetEnabled(false);
}

}  // namespace cw
