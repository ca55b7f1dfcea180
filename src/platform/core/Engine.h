// Engine: the runtime (scenes, the frame, time, random, routines, the destroy queue) and the list
// of systems through which every service is reached (`PhysicsWorld::Of(engine)`). The services
// themselves are built by the host (platform/engine) in one declared order. There is at most one
// engine at a time.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace cw {

class Component;
class ComponentTypes;
class Frustum;
class Scene;
class SceneObject;
struct RoutineState;

// A service of the engine (content, input, physics, renderer, audio...). The hooks are its part in
// the frame; within each step systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}             // step 1
    virtual void FixedStep(float /*dt*/) {}  // step 4, after FixedUpdate: simulate and dispatch callbacks
    virtual void LoadPendingScene() {}       // step 9
    virtual void Render() {}                // step 10
    // A frame is about to be drawn from the live scene; nothing outside `views` (the camera's, and
    // with shadows one that holds whatever casts a shadow into it) reaches its picture.
    virtual void BeforeDraw(const std::vector<Frustum>& /*views*/) {}
    virtual void Audio() {}                 // step 10, after Render
    virtual void OnSceneUnloaded() {}       // the live scene was cleared
    virtual void OnParentChanged(SceneObject&) {}  // an object of the live scene was reparented
    virtual void OnLayerChanged(SceneObject&) {}   // code gave an object of the live scene another layer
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
    RoutineScheduler& routines() { return routines_; }
    // Set by the host; components find their registered type through it when attached.
    const ComponentTypes* componentTypes() const { return componentTypes_; }
    void SetComponentTypes(const ComponentTypes* types) { componentTypes_ = types; }

    Scene& scene();       // the live scene
    Scene& prototypes();  // inert templates
    void ReplaceScene(std::unique_ptr<Scene> scene);  // used by the scene manager at step 9

    // Systems are released in the reverse order of their adding.
    void AddSystem(std::unique_ptr<EngineSystem> system);
    // The system of type T; throws when there is none (the host builds every service).
    template <class T>
    T& Require() const {
        if (T* s = system<T>()) return *s;
        throw std::logic_error(std::string("no engine system ") + typeid(T).name());
    }
    template <class T>
    T* system() const {
        // The exact type first, by the identity of its type record: much cheaper than a cast (or
        // than comparing records, which compares names when they differ), and this runs often.
        // A type whose record is not unique in the process is still found by the cast below.
        if constexpr (std::is_base_of_v<EngineSystem, T>) {
            for (auto& s : systems_) {
                const EngineSystem& sys = *s;
                if (&typeid(sys) == &typeid(T)) return static_cast<T*>(s.get());
            }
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
    void SetQualityLevel(int level);  // kept within the levels the host set
    void SetQualityLevelCount(int count) { qualityLevelCount_ = count; }

    // Unloads the live scene and the templates while every service still exists (so OnDisable and
    // OnDestroy may use them), then releases the systems last-added first. The host calls it
    // before its own members go; the destructor calls it too.
    void Shutdown();

    // Called by a renderer before it reads the scene to draw what `views` see (poses left until
    // then are written where they are seen).
    void BeforeDraw(const std::vector<Frustum>& views) {
        for (auto& s : systems_) s->BeforeDraw(views);
    }

    void NotifyParentChanged(SceneObject& obj) {
        for (auto& s : systems_) s->OnParentChanged(obj);
    }
    void NotifyLayerChanged(SceneObject& obj) {
        for (auto& s : systems_) s->OnLayerChanged(obj);
    }

    // Lifecycle bookkeeping, called by scenes.
    void OnEnabled(Component& c);
    void OnDisabled(Component& c);

private:
    void RunSystems(void (EngineSystem::*hook)());
    void RunStarts();
    void RunList(int list);
    void FlushDestroys();
    void MergePending();

    EngineConfig config_;
    TimeState time_;
    Random random_;
    const ComponentTypes* componentTypes_ = nullptr;
    std::unique_ptr<Scene> prototypes_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    RoutineScheduler routines_;

    // Per-frame lists (FixedUpdate, Update, LateUpdate); entries null out on disable.
    std::vector<Component*> lists_[3];
    bool listHoles_[3] = {};  // an entry was nulled since the list was last closed up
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
    int qualityLevelCount_ = 0;  // 0: no levels are defined
    int screenWidth_, screenHeight_;
    bool quit_ = false;
};

}  // namespace cw
