// The scene side of rendering: a RenderFrame built from a scene's components, without any GL.
#pragma once

#include <functional>

#include "platform/render/RenderFrame.h"

namespace cw {

class Scene;
class MeshAsset;

// The renderer's id for a content mesh (registering it on first use); kNoMesh when it cannot be drawn.
using MeshResolver = std::function<MeshId(MeshAsset&)>;

class RenderFrameBuilder {
public:
    // Fills `frame` (its lists emptied first) from the scene for a width x height viewport: the
    // main camera (or a default view from the origin when the scene has none), the scene's
    // RenderSettings and sun (the first in scene order), local lights, mesh renderers and particles
    // (in the order they were enabled, see Renderables), then the 2D draws of `ui` (the canvases).
    // Only enabled components on objects active in the hierarchy take part. Content meshes need
    // `meshes`; without it they are left out.
    static void Build(Scene& scene, int width, int height, const RenderQuality& quality, RenderFrame& frame,
                      const MeshResolver* meshes = nullptr, Draw2DSource* ui = nullptr);
    // Build in two halves: what the frame is seen from (camera, settings, sun, quality), then
    // what it draws (the lists, emptied first).
    static void BuildView(Scene& scene, int width, int height, const RenderQuality& quality, RenderFrame& frame);
    static void BuildDraws(Scene& scene, RenderFrame& frame, const MeshResolver* meshes = nullptr,
                           Draw2DSource* ui = nullptr);
};

}  // namespace cw
