// Engine: the one object through which every engine service is reached, and the owner of the
// frame. Components reach it with Engine::Get(); there is at most one at a time.
#pragma once

#include <memory>
#include <type_traits>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace cw {

class Component;
class Content;
class Input;
class PrefStore;
class Scene;
class SceneManager;
class SceneObject;
struct RoutineState;

// A backend or simulation service that takes part in the frame (physics, renderer, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}             // step 1
    virtual void FixedStep(float /*dt*/) {}  // step 4, after FixedUpdate: simulate and dispatch callbacks
    virtual void Render() {}                // step 10
    virtual void BeforeDraw() {}            // a frame is about to be drawn from the live scene
    virtual void Audio() {}                 // step 10, after Render
    virtual void OnSceneUnloaded() {}       // the live scene was cleared
    virtual void OnParentChanged(SceneObject&) {}  // an object of the live scene was reparented
};

class RoutineScheduler {
public:
    void Enqueue(RoutineState& s);
    void ResumeDue(float time, long frame);  // step 6
    size_t waiting() const { return waiting_.size(); }
    void Clear() { waiting_.clear(); }

private:
    std::vector<std::shared_ptr<RoutineState>> waiting_;
};

struct EngineConfig {
    std::string contentDir;          // empty: no content (tests build scenes by hand)
    std::string prefsPath = ":memory:";
    uint64_t seed = 1;
    bool headless = true;
    bool developer = false;  // the game shows its developer tools (--developer)
    int screenWidth = 1280;  // the window or offscreen size in pixels; headless runs keep a virtual screen
    int screenHeight = 720;
};

class Engine {
public:
    // Fixed steps per frame at most (step 4): 0.4 s of scaled time, more than the longest frame
    // (1/3 s) needs at time scale 1.
    static constexpr int kMaxFixedSteps = 20;

    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet();

    const EngineConfig& config() const { return config_; }
    TimeState& timeState() { return time_; }
    Random& random() { return random_; }
    Input& input() { return *input_; }
    PrefStore& prefs() { return *prefs_; }
    Content& content() { return *content_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }

    Scene& scene();       // the live scene
    Scene& prototypes();  // inert templates
    void ReplaceScene(std::unique_ptr<Scene> scene);  // used by the scene manager at step 9

    void AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    T* system() const {
        // The exact type first: a plain type check is much cheaper than a cast, and this runs often.
        if constexpr (std::is_base_of_v<EngineSystem, T>) {
            for (auto& s : systems_)
                if (typeid(*s) == typeid(T)) return static_cast<T*>(s.get());
        }
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Runs one frame of `unscaledDeltaTime` seconds (see the numbered order in Engine.cpp).
    void Frame(float unscaledDeltaTime);

    void Destroy(SceneObject& obj, float delay = 0);
    void Destroy(Component& c);
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // The screen (window, offscreen image or virtual headless screen) in pixels.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int w, int h) {
        screenWidth_ = w;
        screenHeight_ = h;
    }

    int qualityLevel() const { return qualityLevel_; }
    void SetQualityLevel(int level);

    // Called by a renderer before it reads the scene to draw it (poses left until then are written).
    void BeforeDraw() {
        for (auto& s : systems_) s->BeforeDraw();
    }

    void NotifyParentChanged(SceneObject& obj) {
        for (auto& s : systems_) s->OnParentChanged(obj);
    }

    // Lifecycle bookkeeping, called by scenes.
    void OnEnabled(Component& c);
    void OnDisabled(Component& c);

private:
    void RunStarts();
    void RunList(int list);
    void FlushDestroys();
    void MergePending();

    EngineConfig config_;
    TimeState time_;
    Random random_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Content> content_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Scene> prototypes_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    RoutineScheduler routines_;

    // Per-frame lists (FixedUpdate, Update, LateUpdate); entries null out on disable.
    std::vector<Component*> lists_[3];
    std::vector<Component*> pending_;  // enabled this frame: first called next frame
    std::vector<Component*> startQueue_;
    struct Delayed {
        std::shared_ptr<Object*> cell;
        float due;
    };
    std::vector<Delayed> delayed_;
    std::vector<std::shared_ptr<Object*>> destroyQueue_;
    float fixedAccumulator_ = 0;
    int qualityLevel_ = 0;
    int screenWidth_, screenHeight_;
    bool quit_ = false;
};

}  // namespace cw
