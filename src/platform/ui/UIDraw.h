// Where the UI toolkit meets the renderer: the scene's canvases as draw commands.
#pragma once

#include <vector>

#include "platform/draw2d/Draw2D.h"

namespace cw {

class Scene;
class UILayout;

// Lays out every active canvas of the scene for a screen of width x height pixels and appends
// screen-space canvases to `screen` and world-space canvases to `world`.
void AppendCanvasDraws(Scene& scene, int width, int height, UIDrawList& screen, std::vector<WorldUIDraw>& world);
// The same from a layout already built.
void AppendLayoutDraws(const UILayout& layout, UIDrawList& screen, std::vector<WorldUIDraw>& world);

}  // namespace cw
