/*
 * Starts an asynchronous scene load, keeps its handle and copies its progress to a slider until
 * the load is done.
 */
#include "game/menu/QV_LevelLoader.h"

#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"

namespace cw {

void QV_LevelLoader::Load(SceneManager& scenes, const std::string& sceneName) { async_ = scenes.LoadSceneAsync(sceneName); }

void QV_LevelLoader::ShowProgress(Slider* bar) const {
    if (async_ && !async_->isDone() && bar) bar->SetValue(async_->progress());
}

}  // namespace cw
