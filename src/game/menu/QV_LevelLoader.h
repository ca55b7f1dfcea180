// The menu's level load: the wave's scene loads in the background while the loading bar follows.
#pragma once

#include <memory>
#include <string>

namespace cw {

class AsyncOperation;
class SceneManager;
class Slider;

class QV_LevelLoader {
public:
    void Load(SceneManager& scenes, const std::string& sceneName);
    // Once a frame: the bar shows the load's progress until it is done.
    void ShowProgress(Slider* bar) const;
    const std::shared_ptr<AsyncOperation>& operation() const { return async_; }

private:
    std::shared_ptr<AsyncOperation> async_;
};

}  // namespace cw
