/*
 * Fills a RenderFrame from the enabled components of one scene. BuildView sets the camera,
 * environment, sun and quality; BuildDraws then fills the lists of meshes, particles, local lights
 * and UI. Both read the engine-wide lists in Renderables, so entries from other scenes are
 * filtered out. Where a frame takes a single sun or settings component, scene order decides, not
 * the order of those lists.
 */
#include "platform/render/RenderFrameBuilder.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderables.h"

namespace cw {
namespace {

// Where an object sits in a depth-first walk of its scene: sibling indices from the root down.
std::vector<std::size_t> ScenePath(const SceneObject& obj) {
    // Collected from the object up, then reversed. The second child of the first root gives [0,
    // 1], and a parent's path is a prefix of its children's, so it compares as earlier.
    std::vector<std::size_t> path;
    const Transform* t = &obj.transform();
    for (; t->parent(); t = t->parent()) {
        const auto& sib = t->parent()->children();
        path.push_back(static_cast<std::size_t>(std::find(sib.begin(), sib.end(), t) - sib.begin()));
    }
    const auto& roots = obj.scene().roots();
    path.push_back(static_cast<std::size_t>(std::find(roots.begin(), roots.end(), &t->gameObject()) - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

// The first of `items` in scene order (then component order) that is in `scene` and passes `keep`.
template <class T, class Keep>
T* FirstInScene(const Scene& scene, const std::vector<T*>& items, Keep keep) {
    T* best = nullptr;
    std::vector<std::size_t> bestPath;
    for (T* c : items) {
        if (&c->gameObject().scene() != &scene || !keep(*c)) continue;
        if (!best) {
            best = c;
            continue;
        }
        // Worked out only once a second candidate turns up, so the usual single match costs no
        // walk of the tree.
        if (bestPath.empty()) bestPath = ScenePath(best->gameObject());
        std::vector<std::size_t> path = ScenePath(c->gameObject());
        if (path == bestPath) {  // the same object: its component order decides
            const auto& comps = c->gameObject().components();
            auto at = [&](T* x) {
                return std::find_if(comps.begin(), comps.end(), [x](const auto& p) { return p.get() == x; });
            };
            // bestPath stays valid here because both components sit on the same object.
            if (at(c) < at(best)) best = c;
        } else if (path < bestPath) {
            best = c;
            bestPath = std::move(path);
        }
    }
    return best;
}

void AppendMeshes(const Scene& scene, const std::vector<MeshRenderer*>& renderers, const MeshResolver* meshes,
                  RenderFrame& f) {
    for (MeshRenderer* mr : renderers) {
        if (&mr->gameObject().scene() != &scene) continue;
        MeshId id = MeshIdOf(mr->mesh.primitive);
        if (MeshAsset* a = mr->mesh.asset.get()) {
            // A mesh asset without a usable resolver, or one the resolver gives no id, is skipped
            // rather than replaced by the primitive.
            id = meshes && *meshes ? (*meshes)(*a) : kNoMesh;
            if (id == kNoMesh) continue;
        }
        MeshDraw& d = f.meshes.emplace_back();
        d.mesh = id;
        d.model = mr->transform().localToWorld();
        d.color = mr->color;
        d.emission = mr->emission;
        d.castShadows = mr->castShadows;
        d.receiveShadows = mr->receiveShadows;
    }
}

void AppendLocalLights(const Scene& scene, const std::vector<Light*>& lights, RenderFrame& f) {
    for (Light* l : lights) {
        // Directional lights are left out because BuildView takes the first one as the sun.
        if (&l->gameObject().scene() != &scene || l->type == LightType::Directional) continue;
        const Transform& t = l->transform();
        LocalLight& ll = f.lights.emplace_back();
        ll.type = l->type == LightType::Spot ? LocalLightType::Spot : LocalLightType::Point;
        ll.position = t.position();
        ll.direction = t.forward();
        ll.color = l->color;
        ll.intensity = l->intensity;
        ll.range = l->range;
        ll.spotAngle = l->spotAngle;
    }
}

// A scene without an engine has nothing enabled: its lists are `none`.
const Renderables& ListsOf(const Scene& scene, const Renderables& none) {
    Engine* engine = scene.engine();
    return engine ? Renderables::Of(*engine) : none;
}

}  // namespace

void RenderFrameBuilder::Build(Scene& scene, int width, int height, const RenderQuality& quality, RenderFrame& f,
                               const MeshResolver* meshes, Draw2DSource* ui) {
    // The view comes first because BuildDraws passes the camera's width and height on to the UI.
    BuildView(scene, width, height, quality, f);
    BuildDraws(scene, f, meshes, ui);
}

void RenderFrameBuilder::BuildDraws(Scene& scene, RenderFrame& f, const MeshResolver* meshes, Draw2DSource* ui) {
    f.ClearDraws();
    // Must outlive `r`, which refers to it when the scene has no engine.
    Renderables none;
    const Renderables& r = ListsOf(scene, none);
    AppendMeshes(scene, r.meshes.items(), meshes, f);
    for (ParticleSystem* ps : r.particles.items())
        if (&ps->gameObject().scene() == &scene) ps->AppendDraw(f.particles);
    AppendLocalLights(scene, r.lights.items(), f);
    if (ui) ui->AppendDraws(scene, f.camera.width, f.camera.height, f.ui, f.worldUI);
}

void RenderFrameBuilder::BuildView(Scene& scene, int width, int height, const RenderQuality& quality, RenderFrame& f) {
    Renderables none;
    const Renderables& r = ListsOf(scene, none);
    RenderCamera& rc = f.camera;
    // Starting from defaults keeps the last frame's camera, sky and fog from showing through when
    // the scene no longer sets them.
    rc = RenderCamera{};
    rc.width = std::max(1, width);
    rc.height = std::max(1, height);
    if (Camera* cam = Camera::FindMain(scene, r.cameras.items())) {
        const Transform& t = cam->transform();
        rc.position = t.position();
        rc.rotation = t.rotation();
        rc.fieldOfView = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
        rc.nearClip = std::max(0.001f, cam->nearClipPlane);
        // Keeps the depth range from being empty or reversed: near 0.3 with far 0.1 gives a far
        // plane at 0.31.
        rc.farClip = std::max(rc.nearClip + 0.01f, cam->farClipPlane);
        rc.clearColor = cam->clearColor;
    } else {
        rc.position = {0, 1, 0};
    }

    // Ambient lies outside RenderCamera, so the reset above does not cover it.
    f.ambient = RenderFrame{}.ambient;
    if (RenderSettings* rs = FirstInScene(scene, r.settings.items(), [](RenderSettings&) { return true; })) {
        rc.sky.enabled = rs->sky;
        rc.sky.zenith = rs->skyZenith;
        rc.sky.horizon = rs->skyHorizon;
        rc.sky.below = rs->skyBelow;
        rc.sky.sunGlow = rs->sunGlow;
        rc.fog.enabled = rs->fog;
        rc.fog.color = rs->fogColor;
        rc.fog.start = rs->fogStart;
        // Keeps the end beyond the start, so the fog's span is not zero or negative.
        rc.fog.end = std::max(rs->fogStart + 0.01f, rs->fogEnd);
        f.ambient = rs->ambientColor;
    }

    f.sun = DirectionalLight{};
    if (Light* sun = FirstInScene(scene, r.lights.items(), [](Light& l) { return l.type == LightType::Directional; })) {
        f.sun.direction = sun->transform().forward();
        f.sun.color = sun->color;
        f.sun.intensity = sun->intensity;
        f.sun.shadows = sun->shadows;
        f.sun.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    } else {
        f.sun.enabled = false;
        // Has to come after the settings are copied, which would otherwise bring back a glow
        // around a sun that is not there.
        rc.sky.sunGlow = 0;
    }

    f.quality = quality;
}

}  // namespace cw
