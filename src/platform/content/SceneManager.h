// Scene loading: by build index or name at step 9 of the frame, or asynchronously (files parsed
// on a worker thread, activation on the main thread).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/Engine.h"

namespace cw {

class AsyncOperation {
public:
    ~AsyncOperation();
    // 0..1, 1 once activated. Published at step 9 of each frame, so a value read in a frame is
    // the one the frame renders, and the load activates only after its last value was shown.
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    int buildIndex_ = -1;
    long requestFrame_ = 0;
    long readyFrame_ = -1;  // the frame whose step 9 first saw the files parsed
    std::atomic<float> progress_{0};
    std::atomic<float> workerProgress_{0};
    std::atomic<bool> parsed_{false};
    std::atomic<bool> done_{false};
    std::string error_;
    std::thread worker_;
};

class SceneManager : public EngineSystem {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    ~SceneManager() override;  // joins a load in flight
    static SceneManager& Of(Engine& engine) { return engine.Require<SceneManager>(); }

    // Replace the live scene at step 9 of this frame. An unknown scene logs an error and loads nothing.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    int ActiveSceneBuildIndex() const;
    const std::string& ActiveSceneName() const;

    // Loads now, outside the frame (start-up, tests). Returns false and logs on failure.
    bool LoadSceneNow(const std::string& name);

    // Step 9: a requested load, or an async load that is due: its files parsed and the ready
    // progress shown for one frame; publishes the progress of a load still in flight.
    void LoadPendingScene() override;

    // Runs with a fixed frame time want the same frames for the same seed: with frames > 0 an async
    // load activates exactly that many frames after its request, waiting for the worker if it is
    // late, and its progress follows those frames. 0 (the default) follows the worker.
    void SetFixedAsyncFrames(int frames) { fixedAsyncFrames_ = frames; }
    // The message of the last load that failed (empty when none).
    const std::string& lastError() const { return lastError_; }

private:
    bool Activate(const std::string& name, int buildIndex);
    Engine& engine_;
    std::string pendingName_;
    bool pending_ = false;
    std::shared_ptr<AsyncOperation> async_;
    std::string lastError_;
    int fixedAsyncFrames_ = 0;
};

}  // namespace cw
