#include "game/menu/QV_LevelLoader.h"

#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"

namespace cw {

void QV_LevelLoader::Load(const std::string& sceneName) { async_ = Engine::Get().scenes().LoadSceneAsync(sceneName); }

void QV_LevelLoader::ShowProgress(Slider* bar) const {
    if (async_ && !async_->isDone() && bar) bar->SetValue(async_->progress());
}

}  // namespace cw
