// Where the UI toolkit meets the renderer: the scene's canvases as draw commands.
#pragma once

#include "platform/render/RenderFrame.h"

namespace cw {

class Scene;

// Lays out every active canvas of the scene for a screen of width x height pixels and appends
// screen-space canvases to frame.ui and world-space canvases to frame.worldUI.
void AppendCanvasDraws(Scene& scene, int width, int height, RenderFrame& frame);

}  // namespace cw
