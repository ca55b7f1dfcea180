/*
 * Each frame takes the post through three phases told apart by fellAt_ and out_: upright,
 * sputtering, then out with the component disabled. Fall runs once, on the frame the lean passes
 * the limit. Start has to run first, because SetLit brings back the intensity and emission stored
 * there.
 */
#include "game/world/QV_LampPost.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/content/ProjectSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleAudio.h"

namespace cw {

void QV_LampPost::Start() {
    if (light) intensity_ = light->intensity;
    if (bulb) emission_ = bulb->emission;
}

void QV_LampPost::Update() {
    if (out_) return;
    const float now = engine().timeState().time;
    if (fellAt_ < 0) {
        // The cosine of the lean, which shrinks as the post tips: with tiltAngle 45 the limit is
        // about 0.707, so a 60 degree lean gives 0.5 and counts as fallen.
        const float up = glm::dot(transform().rotation() * math::Up, math::Up);
        if (up > std::cos(glm::radians(tiltAngle))) return;
        fellAt_ = now;
        Fall();
    }
    const float t = now - fellAt_;
    if (t >= sputterTime) {
        SetLit(false);
        if (light) light->SetEnabled(false);  // out of the renderer's few local lights
        out_ = true;
        SetEnabled(false);
        return;
    }
    // Off and on a little faster each time: a fixed pattern, not a random one.
    SetLit(std::sin(t * t * 160.0f) > 0);
}

void QV_LampPost::Fall() {
    if (fallSound)
        CreateAudioSource(gameObject(), "Fall Sound", 3, 40, fallVolume, fallSound.get(), false, true, true);
    if (fallenLayer.empty()) return;
    const int layer = LayerMask::NameToLayer(engine(), fallenLayer);
    // An unknown layer leaves the colliders as they were, but Update still runs the sputter.
    if (layer < 0) {
        Log::Error(gameObject().Path() + ": QV_LampPost.fallenLayer \"" + fallenLayer + "\" is no layer of the project");
        return;
    }
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>())
        if (!c->isTrigger) c->gameObject().layer = layer;
}

void QV_LampPost::SetLit(bool lit) {
    if (light) light->intensity = lit ? intensity_ : 0;
    if (bulb) bulb->emission = lit ? emission_ : Color(0, 0, 0, 0);
}

}  // namespace cw
