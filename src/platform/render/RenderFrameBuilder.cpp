#include "platform/render/RenderFrameBuilder.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UIDraw.h"

namespace cw {
namespace {

struct Gathered {
    const MeshResolver* meshes = nullptr;
    Camera* tagged = nullptr;
    Camera* anyCamera = nullptr;
    RenderSettings* settings = nullptr;
    Light* sun = nullptr;
};

// One walk over the active objects: meshes, lights and particles in scene order.
void Walk(SceneObject& obj, Gathered& g, RenderFrame& f) {
    if (!obj.activeSelf()) return;
    for (auto& c : obj.components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
            MeshId id = MeshIdOf(mr->mesh.primitive);
            if (MeshAsset* a = mr->mesh.asset.get()) {
                id = g.meshes && *g.meshes ? (*g.meshes)(*a) : kNoMesh;
                if (id == kNoMesh) continue;
            }
            MeshDraw& d = f.meshes.emplace_back();
            d.mesh = id;
            d.model = obj.transform().localToWorld();
            d.color = mr->color;
            d.emission = mr->emission;
            d.castShadows = mr->castShadows;
            d.receiveShadows = mr->receiveShadows;
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
            ps->AppendDraw(f.particles);
        } else if (auto* l = dynamic_cast<Light*>(comp)) {
            if (l->type == LightType::Directional) {
                if (!g.sun) g.sun = l;
                continue;
            }
            LocalLight& ll = f.lights.emplace_back();
            ll.type = l->type == LightType::Spot ? LocalLightType::Spot : LocalLightType::Point;
            ll.position = obj.transform().position();
            ll.direction = obj.transform().forward();
            ll.color = l->color;
            ll.intensity = l->intensity;
            ll.range = l->range;
            ll.spotAngle = l->spotAngle;
        } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
            if (!g.tagged && obj.tag == "MainCamera") g.tagged = cam;
            if (!g.anyCamera) g.anyCamera = cam;
        } else if (auto* rs = dynamic_cast<RenderSettings*>(comp)) {
            if (!g.settings) g.settings = rs;
        }
    }
    for (Transform* ch : obj.transform().children()) Walk(ch->gameObject(), g, f);
}

}  // namespace

void RenderFrameBuilder::Build(Scene& scene, int width, int height, const RenderQuality& quality, RenderFrame& f,
                               const MeshResolver* meshes) {
    f.ClearDraws();
    Gathered g;
    g.meshes = meshes;
    for (SceneObject* root : scene.roots()) Walk(*root, g, f);

    RenderCamera& rc = f.camera;
    rc = RenderCamera{};
    rc.width = std::max(1, width);
    rc.height = std::max(1, height);
    if (Camera* cam = g.tagged ? g.tagged : g.anyCamera) {
        const Transform& t = cam->transform();
        rc.position = t.position();
        rc.rotation = t.rotation();
        rc.fieldOfView = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
        rc.nearClip = std::max(0.001f, cam->nearClipPlane);
        rc.farClip = std::max(rc.nearClip + 0.01f, cam->farClipPlane);
        rc.clearColor = cam->clearColor;
    } else {
        rc.position = {0, 1, 0};
    }

    f.ambient = RenderFrame{}.ambient;
    if (RenderSettings* rs = g.settings) {
        rc.sky.enabled = rs->sky;
        rc.sky.zenith = rs->skyZenith;
        rc.sky.horizon = rs->skyHorizon;
        rc.sky.below = rs->skyBelow;
        rc.sky.sunGlow = rs->sunGlow;
        rc.fog.enabled = rs->fog;
        rc.fog.color = rs->fogColor;
        rc.fog.start = rs->fogStart;
        rc.fog.end = std::max(rs->fogStart + 0.01f, rs->fogEnd);
        f.ambient = rs->ambientColor;
    }

    f.sun = DirectionalLight{};
    if (Light* sun = g.sun) {
        f.sun.direction = sun->transform().forward();
        f.sun.color = sun->color;
        f.sun.intensity = sun->intensity;
        f.sun.shadows = sun->shadows;
        f.sun.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    } else {
        f.sun.enabled = false;
        rc.sky.sunGlow = 0;
    }

    f.quality = quality;
    AppendCanvasDraws(scene, rc.width, rc.height, f);
}

}  // namespace cw
