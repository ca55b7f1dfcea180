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
    // `engine`'s current level (Engine::qualityLevel()).
    static RenderQuality CurrentOf(Engine& engine);

    // Chooses `engine`'s level, an index into the project's levels (clamped into them); the
    // engine-less form sets the running engine's (benchmarks).
    static void SetQualityLevel(Engine& engine, int level);
    static void SetQualityLevel(int level);
};

}  // namespace cw
