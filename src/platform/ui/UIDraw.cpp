#include "platform/ui/UIDraw.h"

namespace cw {

// Canvases come with the UI toolkit; until then a scene has nothing to draw here.
void AppendCanvasDraws(Scene&, int, int, RenderFrame&) {}

}  // namespace cw
