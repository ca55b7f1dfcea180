// What the renderer draws: a plain-data description of one frame, rebuilt by the scene layer
// every frame. The renderer backend knows nothing of scene objects; everything it needs is here.
//
// Conventions: metres and degrees; world y is up; a camera looks along its own +z with y up and
// +x to the right of the image. Colours are sRGB, 0..1. Screen UI is in pixels of the viewport,
// origin top-left, y down.
#pragma once

#include "platform/core/Math.h"
#include "platform/draw2d/Draw2D.h"

#include <cstdint>
#include <vector>

namespace cw {

// ---- meshes -----------------------------------------------------------------------------

// Meshes are referred to by small integers. The procedural primitives have fixed ids, so a
// description can be built without a renderer; meshes registered at run time get ids from the
// renderer (GLRenderer::RegisterMesh).
using MeshId = std::uint32_t;
inline constexpr MeshId kNoMesh = 0;

// Unit sizes: box 1x1x1 centred; sphere diameter 1; cylinder and capsule height 2, diameter 1;
// cone height 1, base diameter 1, centred (base at y = -0.5); plane 10x10 on XZ facing +y.
enum class PrimitiveMesh : MeshId { Box = 1, Sphere, Cylinder, Capsule, Cone, Plane };
inline constexpr int kPrimitiveMeshCount = 6;
constexpr MeshId MeshIdOf(PrimitiveMesh p) { return static_cast<MeshId>(p); }

// ---- camera and environment -------------------------------------------------------------

struct SkyGradient {
    bool enabled = true;          // off: the camera's clear colour fills the background
    Color horizon{0.80f, 0.88f, 0.96f};
    Color zenith{0.30f, 0.55f, 0.90f};
    Color below{0.62f, 0.66f, 0.62f};  // under the horizon (seen past the edge of the world)
    float sunGlow = 0.6f;         // halo around the directional light in the sky; 0 = none
};

struct Fog {
    bool enabled = false;
    Color color{0.80f, 0.88f, 0.96f};
    float start = 40;   // m from the camera where fog begins
    float end = 160;    // m where it is complete
};

struct RenderCamera {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};  // looks along its +z, y up
    float fieldOfView = 60;     // vertical, degrees
    float nearClip = 0.3f;      // m
    float farClip = 1000;       // m
    int width = 1280;           // viewport in pixels: the window's drawable or the offscreen image
    int height = 720;
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    SkyGradient sky;
    Fog fog;
};

// ---- lights -----------------------------------------------------------------------------

struct DirectionalLight {
    bool enabled = true;
    Vec3 direction{-0.35f, -0.8f, 0.5f};  // the way the light travels; need not be normalised
    Color color{1.0f, 0.96f, 0.88f};
    float intensity = 1;
    bool shadows = true;
    float shadowStrength = 0.75f;  // 0 = no shadow, 1 = the light is fully blocked
};

enum class LocalLightType : std::uint8_t { Point, Spot };

struct LocalLight {
    LocalLightType type = LocalLightType::Point;
    Vec3 position{0, 0, 0};
    Vec3 direction{0, 0, 1};   // spot lights: the way the light travels
    Color color{1, 1, 1};
    float intensity = 1;
    float range = 10;          // m; no light beyond it
    float spotAngle = 30;      // full cone angle, degrees
};

// Forward renderer: the nearest lights to the camera up to this count shade a frame.
inline constexpr int kMaxLocalLights = 16;

// ---- 3D content -------------------------------------------------------------------------

struct MeshDraw {
    MeshId mesh = kNoMesh;
    Mat4 model{1.0f};
    Color color{1, 1, 1, 1};     // alpha < 1: blended, drawn after all opaque meshes
    Color emission{0, 0, 0, 0};  // rgb added after lighting (glow, lamps); alpha unused
    bool castShadows = true;
    bool receiveShadows = true;
};

enum class ParticleBlend : std::uint8_t { Alpha, Additive };
enum class ParticleShape : std::uint8_t { SoftCircle, Circle, Square };

struct Particle {
    Vec3 position{0, 0, 0};
    float size = 0.2f;      // m, side of the camera-facing quad
    Color color{1, 1, 1, 1};
    float rotation = 0;     // degrees, in the image plane
};

struct ParticleBatch {
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleShape shape = ParticleShape::SoftCircle;
    std::vector<Particle> particles;
};

// ---- quality and statistics -------------------------------------------------------------

struct RenderQuality {
    float renderScale = 1;        // 3D scene resolution relative to the viewport (0.25..2); UI stays sharp
    int msaaSamples = 4;          // 0 = off; clamped to what the GL offers
    int shadowResolution = 2048;  // texels per side of the shadow map; 0 = no shadows
    float shadowDistance = 60;    // m from the camera that receive shadows
};

struct RenderFrame {
    RenderCamera camera;
    Color ambient{0.42f, 0.46f, 0.54f};
    DirectionalLight sun;
    std::vector<LocalLight> lights;
    std::vector<MeshDraw> meshes;
    std::vector<ParticleBatch> particles;
    std::vector<WorldUIDraw> worldUI;
    UIDrawList ui;  // drawn last, over everything
    RenderQuality quality;

    // Empties the per-frame lists, keeping their storage.
    void ClearDraws() {
        lights.clear();
        meshes.clear();
        particles.clear();
        worldUI.clear();
        ui.Clear();
    }
};

struct RenderStats {
    int drawCalls = 0;       // every glDraw* call of the frame, shadow pass included
    long long triangles = 0; // triangles submitted (instances x mesh triangles, UI and particles)
    int meshInstances = 0;   // mesh draws that passed culling in the camera pass
    int culledInstances = 0; // mesh draws outside the camera's view
    int unknownMeshes = 0;   // mesh draws skipped because the id is not registered
    int shadowDrawCalls = 0;
    int localLights = 0;     // lights that shaded the frame
};

}  // namespace cw
