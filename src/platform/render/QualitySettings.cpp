/*
 * Turns a project's quality level into renderer settings, forcing each value into a usable range,
 * and tells the render system when a level is chosen.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace cw {

RenderQuality QualitySettings::For(const ProjectSettings& project, int level) {
    RenderQuality q;
    if (project.qualityLevels.empty()) return q;
    // Negative levels become 0 before the conversion to size_t, where -1 would turn into a huge
    // index and select the last level. With three levels, 7 selects index 2.
    const QualityLevel& l =
        project.qualityLevels[std::clamp<size_t>(std::max(level, 0), 0, project.qualityLevels.size() - 1)];
    q.shadowResolution = std::max(0, l.shadowResolution);
    q.shadowDistance = std::max(1.0f, l.shadowDistance);
    q.renderScale = std::clamp(l.renderScale, 0.25f, 2.0f);
    q.msaaSamples = std::max(0, l.msaa);
    return q;
}

RenderQuality QualitySettings::CurrentOf(Engine& e) { return For(Content::Of(e).project(), e.qualityLevel()); }

void QualitySettings::SetQualityLevel(int level) { SetQualityLevel(Engine::Get(), level); }
void QualitySettings::SetQualityLevel(Engine& e, int level) {
    e.SetQualityLevel(level);
    if (RenderSystem* r = e.system<RenderSystem>()) r->OnQualityChosen();  // a software start ends here
}

}  // namespace cw
