// The fields and operations the world components and assets offer to data files. They live here,
// not in each component's source, so that only these files compile the reflection templates.

#include "game/world/QV_BreakableRelease.h"
#include "game/world/QV_ExplosionPhysicsForce.h"
#include "game/world/QV_FireLight.h"
#include "game/world/QV_Fragments.h"
#include "game/world/QV_LampPost.h"
#include "game/world/QV_PlayAudio.h"
#include "game/world/QV_Prop.h"
#include "game/world/QV_PropData.h"
#include "game/world/QV_PropKeepOut.h"
#include "game/world/QV_PropsManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Reflect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace cw {

// Nothing is offered to data files, so the builder goes unused and its parameter has no name.
void QV_BreakableRelease::Reflect(TypeBuilder<QV_BreakableRelease>&) {}

void QV_ExplosionPhysicsForce::Reflect(TypeBuilder<QV_ExplosionPhysicsForce>& t) {
    t.Field("explosionForce", &QV_ExplosionPhysicsForce::explosionForce);
}

// The quoted names are what data files refer to, so they must keep matching the data even if a
// member is renamed.
void QV_FireLight::Reflect(TypeBuilder<QV_FireLight>& t) {
    t.Field("m_Rnd", &QV_FireLight::m_Rnd)
        .Field("m_Burning", &QV_FireLight::m_Burning)
        .Field("m_Light", &QV_FireLight::m_Light)
        .Op("Extinguish", &QV_FireLight::Extinguish);
}

// ReleaseSpeed and FragmentLayer are compile-time constants, so data can set only the body.
void QV_Fragments::Reflect(TypeBuilder<QV_Fragments>& t) { t.Field("rigid", &QV_Fragments::rigid); }

// Only settings are offered. The fall time, the out flag and the stored lit values are run state
// that Start and Update fill in.
void QV_LampPost::Reflect(TypeBuilder<QV_LampPost>& t) {
    t.Field("light", &QV_LampPost::light)
        .Field("bulb", &QV_LampPost::bulb)
        .Field("tiltAngle", &QV_LampPost::tiltAngle)
        .Field("sputterTime", &QV_LampPost::sputterTime)
        .Field("fallenLayer", &QV_LampPost::fallenLayer)
        .Field("fallSound", &QV_LampPost::fallSound)
        .Field("fallVolume", &QV_LampPost::fallVolume);
}

// Awake assigns source from a lookup on its own object, so a value set before that is replaced.
void QV_PlayAudio::Reflect(TypeBuilder<QV_PlayAudio>& t) {
    t.Field("source", &QV_PlayAudio::source)
        .Field("sounds", &QV_PlayAudio::sounds)
        .Field("pitchRange", &QV_PlayAudio::pitchRange)
        .Field("volume", &QV_PlayAudio::volume)
        .Op("PlayCurrentSound", &QV_PlayAudio::PlayCurrentSound);
}

void QV_Prop::Reflect(TypeBuilder<QV_Prop>& t) {
    t.Field("triggerCollider", &QV_Prop::triggerCollider)
        .Field("minRotation", &QV_Prop::minRotation)
        .Field("maxRotation", &QV_Prop::maxRotation);
}

void QV_PropData::Reflect(TypeBuilder<QV_PropData>& t) {
    // The bound kMostProps, 1000, is passed along with amount because placements are tried one by
    // one.
    t.Field("prop", &QV_PropData::prop).Field("amount", &QV_PropData::amount, kMostProps);
}

void QV_PropKeepOut::Reflect(TypeBuilder<QV_PropKeepOut>& t) {
    // The margin counts on both sides: 0.5 makes a keep-out box 1 m larger along each axis.
    // Without a scatter, nothing is hidden.
    t.Field("scatter", &QV_PropKeepOut::scatter).Field("margin", &QV_PropKeepOut::margin);
}

void QV_PropsManager::Reflect(TypeBuilder<QV_PropsManager>& t) {
    // QV_PropKeepOut takes a non-empty spawnedProps as the sign that the clones are placed, so
    // entries supplied through data would count as that sign too.
    t.Field("spawnableAreas", &QV_PropsManager::spawnableAreas)
        .Field("props", &QV_PropsManager::props)
        .Field("spawnedProps", &QV_PropsManager::spawnedProps)
        .Field("totalProps", &QV_PropsManager::totalProps);
}

}  // namespace cw
