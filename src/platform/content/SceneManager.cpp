/*
 * Changes scenes at one fixed point: requests are only noted when made, and LoadPendingScene
 * carries them out when it is called. An asynchronous load parses on a worker thread, but building
 * and activating happen on the calling thread. The worker is joined before its results are read or
 * its operation is given up. Every route ends in Activate, which swaps the scene only after the
 * new one has been built in full.
 */
#include "platform/content/SceneManager.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace cw {

AsyncOperation::~AsyncOperation() {
    // Destroying a std::thread that is still joinable ends the program. The wait also keeps this
    // object alive for the worker, which writes to it through a plain pointer.
    if (worker_.joinable()) worker_.join();
}

SceneManager::~SceneManager() {
    // A caller may hold the operation longer than the manager lives, so its own destructor can't
    // be relied on to stop the worker in time.
    if (async_ && async_->worker_.joinable()) async_->worker_.join();
}

void SceneManager::LoadScene(int buildIndex) {
    const auto& scenes = Content::Of(engine_).project().scenes;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(scenes[buildIndex]);
}

void SceneManager::LoadScene(const std::string& name) {
    if (Content::Of(engine_).project().SceneIndex(name) < 0) {
        Log::Error("LoadScene: no scene named \"" + name + "\" in the project's scene list");
        return;
    }
    // A second request before the next LoadPendingScene replaces the first, so the last name wins.
    pending_ = true;
    pendingName_ = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = name;
    op->buildIndex_ = Content::Of(engine_).project().SceneIndex(name);
    op->requestFrame_ = engine_.timeState().frameCount;
    if (op->buildIndex_ < 0) {
        Log::Error("LoadSceneAsync: no scene named \"" + name + "\" in the project's scene list");
        return op;  // never completes, like a load of a scene that is not in the build
    }
    // Waits for the earlier parse to end. Its operation is then replaced below and will never
    // report that it is done.
    if (async_ && async_->worker_.joinable()) async_->worker_.join();
    Content* content = &Content::Of(engine_);
    // A plain pointer on purpose: with a shared one, the worker could become the last owner and
    // its destructor would try to join its own thread.
    AsyncOperation* raw = op.get();
    auto parse = [raw, content] {
        try {
            auto doc = content->ReadJson(content->ScenePath(raw->name_));
            raw->workerProgress_ = 0.3f;
            std::set<std::string> seen;
            content->PrefetchTemplates(*doc, seen);
        } catch (const std::exception& e) {  // anything escaping a worker thread would end the process
            raw->error_ = e.what();
        }
        raw->workerProgress_ = 0.9f;
        // Set after a failure too, so the operation still comes due and its error is reported.
        raw->parsed_ = true;
    };
    try {
        op->worker_ = std::thread(parse);
    } catch (const std::system_error&) {
        parse();  // no threads to be had (the browser build has none): parse on this one
    }
    async_ = op;
    return op;
}

int SceneManager::ActiveSceneBuildIndex() const { return engine_.scene().buildIndex(); }
const std::string& SceneManager::ActiveSceneName() const { return engine_.scene().name(); }

bool SceneManager::LoadSceneNow(const std::string& name) {
    // Loads at once and leaves any noted request alone, so that one still runs at the next
    // LoadPendingScene.
    const int index = Content::Of(engine_).project().SceneIndex(name);
    if (index < 0) {
        lastError_ = "no scene named \"" + name + "\" in the project's scene list";
        Log::Error(lastError_);
        return false;
    }
    return Activate(name, index);
}

bool SceneManager::Activate(const std::string& name, int buildIndex) {
    Content& content = Content::Of(engine_);
    std::unique_ptr<Scene> scene;
    try {
        const std::string file = content.ScenePath(name);
        // Built into a local scene first, so a content error leaves the running scene as it was.
        scene = BuildScene(*content.ReadJson(file), name, buildIndex, file, &content, &engine_);
    } catch (const ContentError& e) {
        lastError_ = e.what();
        Log::Error(lastError_);
        return false;
    }
    engine_.ReplaceScene(std::move(scene));
    Scene& live = engine_.scene();
    live.ResumeLifecycle();
    // Hooks may create or destroy root objects, so the loop walks a copy of the list and skips
    // references whose object has gone.
    const std::vector<SceneObject*> roots = live.roots();
    std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (r) live.RefreshLifecycle(*r);
    return true;
}

void SceneManager::LoadPendingScene() {
    if (pending_) {
        // Cleared before activating, so a LoadScene call from a hook of the new scene is kept for
        // the next time.
        pending_ = false;
        if (async_ && async_->worker_.joinable()) async_->worker_.join();
        async_.reset();  // a direct load wins over a load in flight
        Activate(pendingName_, Content::Of(engine_).project().SceneIndex(pendingName_));
        return;
    }
    if (!async_) return;
    const long frame = engine_.timeState().frameCount;
    bool due;
    if (fixedAsyncFrames_ > 0) {
        const long elapsed = frame - async_->requestFrame_;
        // With a fixed wait of 10 and a request at frame 100, frame 104 sets 0.9 * 5 / 10 = 0.45,
        // frame 109 reaches 0.9 and frame 110 activates. The wait depends on frames alone, so the
        // join below may block if parsing is not finished.
        due = elapsed >= fixedAsyncFrames_;
        // What the next frame shows: the share of the wait that will be over by then.
        async_->progress_ =
            std::min(0.9f, 0.9f * static_cast<float>(elapsed + 1) / static_cast<float>(fixedAsyncFrames_));
    } else {
        async_->progress_ = async_->workerProgress_.load();
        // Noted once, at the first call that sees the parse finished. If that is frame 50,
        // activation follows at frame 52.
        if (async_->parsed_ && async_->readyFrame_ < 0) async_->readyFrame_ = frame;
        // The next frame shows the ready value; the one after activates.
        due = async_->readyFrame_ >= 0 && frame >= async_->readyFrame_ + 2;
    }
    if (due) {
        auto op = async_;
        // Released before activating, so an asynchronous load started by a hook of the new scene
        // is not thrown away.
        async_.reset();
        if (op->worker_.joinable()) op->worker_.join();
        if (!op->error_.empty()) {
            lastError_ = op->error_;
            Log::Error(op->error_);
            return;
        }
        // If building fails, the operation stays unfinished and its progress remains below 1.
        if (Activate(op->name_, op->buildIndex_)) {
            op->progress_ = 1;
            op->done_ = true;
        }
    }
}

}  // namespace cw
