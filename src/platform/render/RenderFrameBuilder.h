// The scene side of rendering: a RenderFrame built from a scene's components, without any GL.
#pragma once

#include "platform/render/RenderFrame.h"

namespace cw {

class Scene;

class RenderFrameBuilder {
public:
    // Fills `frame` (its lists emptied first) from the scene for a width x height viewport: the
    // main camera (or a default view from the origin when the scene has none), the scene's
    // RenderSettings, the sun and local lights, mesh renderers, particles, then the canvases.
    // Only enabled components on objects active in the hierarchy take part.
    static void Build(Scene& scene, int width, int height, const RenderQuality& quality, RenderFrame& frame);
};

}  // namespace cw
