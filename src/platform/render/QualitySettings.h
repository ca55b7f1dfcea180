// The project's quality levels as renderer settings.
#pragma once

#include "platform/content/ProjectSettings.h"
#include "platform/render/RenderFrame.h"

namespace cw {

class Engine;

class QualitySettings {
public:
    // Level `level` of the project (clamped into the list); the renderer defaults when the project
    // lists no levels.
    static RenderQuality For(const ProjectSettings& project, int level);
    // `engine`'s current level (Engine::qualityLevel()); Current(): the running engine's.
    static RenderQuality CurrentOf(Engine& engine);
    static RenderQuality Current();

    // The game's view of the level: an index into the project's levels (set is clamped into them).
    static int GetQualityLevel();
    static void SetQualityLevel(int level);
    static void SetQualityLevel(Engine& engine, int level);
    static int levelCount();
};

}  // namespace cw
