// The fields and operations the render components offer to data files, and how the render field
// types load. They live here, not in each component's source, so that only these files compile the
// reflection templates.

#include <nlohmann/json.hpp>

#include "platform/content/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/FieldOfViewFit.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace cw {

// Each Field call ties a key used in data files to a member pointer. The key is a separate string,
// so renaming the member leaves existing data readable, while changing the key breaks files that
// use it.
void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearColor", &Camera::clearColor)
        .Field("depth", &Camera::depth);
}

void FieldOfViewFit::Reflect(TypeBuilder<FieldOfViewFit>& t) {
    t.Field("verticalFieldOfView", &FieldOfViewFit::verticalFieldOfView)
        .Field("minHorizontalFieldOfView", &FieldOfViewFit::minHorizontalFieldOfView);
}

void Light::Reflect(TypeBuilder<Light>& t) {
    // The key is lightType although the member is plain type; the other keys here match their
    // members.
    t.Field("lightType", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength);
}

// An asset takes precedence over the primitive: one named crate prints as mesh/crate. The result
// is the bare reference, without the object wrapper that Load expects around an asset.
std::string FieldTraits<MeshSource>::Print(const MeshSource& v) {
    return v.asset ? "mesh/" + v.asset->name : FieldTraits<PrimitiveMesh>::Print(v.primitive);
}

void FieldTraits<MeshSource>::Load(MeshSource& v, const Json& j, LoadContext& c, const std::string& p) {
    // A string can only name a primitive; content meshes need the object form.
    if (j.is_string()) {
        // Assigning a whole new MeshSource, not just its primitive, replaces any asset v held
        // before, which Print would otherwise prefer. Box is only a starting value for the load
        // below.
        v = MeshSource(PrimitiveMesh::Box);
        FieldTraits<PrimitiveMesh>::Load(v.primitive, j, c, p);
        return;
    }
    // Numbers, arrays, booleans and null end up here, since strings were handled above.
    if (!j.is_object())
        c.Fail(p,
               "expected a shape (\"box\", \"sphere\", ...) or {\"asset\": \"mesh/NAME\"}, got " + json::Describe(j));
    // Starting from a default value drops an earlier choice of mesh. The whole object goes to the
    // Ref loader, so finding the asset key is left to it.
    v = MeshSource();
    FieldTraits<Ref<MeshAsset>>::Load(v.asset, j, c, p);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("emission", &MeshRenderer::emission)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

// The enabled flag is the one SetEmissionEnabled switches at run time, so data sets only its
// starting state.
void ParticleEmission::Reflect(TypeBuilder<ParticleEmission>& t) {
    t.Field("enabled", &ParticleEmission::enabled)
        .Field("rateOverTime", &ParticleEmission::rateOverTime)
        .Field("bursts", &ParticleEmission::bursts);
}

// All four keys are offered whatever the shape, though a box uses no radius or angle, and a sphere
// no angle.
void ParticleEmitterShape::Reflect(TypeBuilder<ParticleEmitterShape>& t) {
    t.Field("shape", &ParticleEmitterShape::shape)
        .Field("radius", &ParticleEmitterShape::radius)
        .Field("angle", &ParticleEmitterShape::angle)
        .Field("box", &ParticleEmitterShape::box);
}

// A constant range prints as a pair with equal ends, which Load also accepts.
std::string FieldTraits<FloatRange>::Print(const FloatRange& v) {
    return "[" + PrintFloat(v.min) + ", " + PrintFloat(v.max) + "]";
}

void FieldTraits<FloatRange>::Load(FloatRange& v, const Json& j, LoadContext& c, const std::string& p) {
    // A single number sets both ends: 0.3 becomes min 0.3 and max 0.3, so every particle gets the
    // same value.
    if (j.is_number()) {
        v = FloatRange(json::GetFloat(j, c, p));
        return;
    }
    if (!j.is_array() || j.size() != 2) c.Fail(p, "expected a number or [min, max], got " + json::Describe(j));
    auto f = json::GetFloats(j, 2, c, p);
    // Equal ends pass, so [2, 2] is a constant, while [2, 1] is refused. Signs are not checked:
    // [-1, 1] is accepted.
    if (f[1] < f[0]) c.Fail(p, "expected [min, max] with min <= max");
    v = FloatRange(f[0], f[1]);
}

// Play and Stop are offered with their withChildren parameter, because a member pointer does not
// carry default arguments. Clear is not offered, so data can stop emission but not remove live
// particles by name.
void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    // Two keys are easily confused: shape is the emitter's volume, sprite is the outline of each
    // drawn particle.
    t.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("emission", &ParticleSystem::emission)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("drag", &ParticleSystem::drag)
        .Field("shape", &ParticleSystem::shape)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("blend", &ParticleSystem::blend)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("seed", &ParticleSystem::seed)
        .Op("Play", &ParticleSystem::Play)
        .Op("Stop", &ParticleSystem::Stop)
        .Op("Emit", &ParticleSystem::Emit)
        .Op("SetEmissionEnabled", &ParticleSystem::SetEmissionEnabled);
}

// The fog member starts as true here, while Fog::enabled in a RenderFrame starts as false. A
// component left at its defaults therefore asks for fog from 40 to 160 m, unlike a scene with no
// RenderSettings.
void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
    t.Field("sky", &RenderSettings::sky)
        .Field("skyZenith", &RenderSettings::skyZenith)
        .Field("skyHorizon", &RenderSettings::skyHorizon)
        .Field("skyBelow", &RenderSettings::skyBelow)
        .Field("sunGlow", &RenderSettings::sunGlow)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd)
        .Field("ambientColor", &RenderSettings::ambientColor);
}

}  // namespace cw
