#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace cw {
namespace {
Engine* g_engine = nullptr;
constexpr int kFixed = 0, kUpdate = 1, kLate = 2;
constexpr uint32_t kListHooks[3] = {hook::FixedUpdate, hook::Update, hook::LateUpdate};
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      screenWidth_(config_.screenWidth),
      screenHeight_(config_.screenHeight) {
    if (g_engine) throw std::logic_error("only one Engine may exist at a time");
    g_engine = this;
    prototypes_ = std::make_unique<Scene>(this, "(templates)", -1, false);
    scene_ = std::make_unique<Scene>(this, "(empty)", -1, true);
}

Engine::~Engine() {
    Shutdown();
    g_engine = nullptr;
}

void Engine::Shutdown() {
    if (scene_) {
        scene_->Clear();
        for (auto& s : systems_) s->OnSceneUnloaded();
        routines_.Clear();
        scene_.reset();
    }
    if (prototypes_) {
        prototypes_->Clear();
        prototypes_.reset();
    }
    // Last added first: a service may use those built before it until it goes.
    while (!systems_.empty()) systems_.pop_back();
}

Engine& Engine::Get() {
    if (!g_engine) throw std::logic_error("no Engine exists");
    return *g_engine;
}
Engine* Engine::TryGet() { return g_engine; }

Scene& Engine::scene() { return *scene_; }
Scene& Engine::prototypes() { return *prototypes_; }

void Engine::ReplaceScene(std::unique_ptr<Scene> scene) {
    scene_->Clear();
    for (auto& s : systems_) s->OnSceneUnloaded();
    for (auto& l : lists_) l.clear();
    pending_.clear();
    startQueue_.clear();
    delayed_.clear();
    destroyQueue_.clear();
    fixedAccumulator_ = 0;
    scene_ = std::move(scene);
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

void Engine::SetQualityLevel(int level) {
    qualityLevel_ = qualityLevelCount_ > 0 ? std::clamp(level, 0, qualityLevelCount_ - 1) : std::max(level, 0);
}

// The frame. This function alone owns the order:
//  1. Input is polled (or injected) for this frame (PollInput: the input service, then the pointer).
//  2. Time: unscaled frame time (clamped to 1/3 s), deltaTime = unscaled x timeScale, time += deltaTime.
//  3. Start of every enabled component on an active object that has not started yet.
//  4. Fixed steps: while the accumulator of scaled time holds 0.02 s: FixedUpdate, one physics step,
//     then that step's contact and trigger callbacks. At time scale 0 there are no steps. At most
//     kMaxFixedSteps run per frame; scaled time beyond them is dropped (physics falls behind game
//     time rather than a huge time scale freezing the game in steps).
//  5. Update.
//  6. Routines resume: those waiting for the next frame, and those whose scaled wait ran out.
//  7. LateUpdate.
//  8. Delayed destructions that are due, then every destruction requested this frame.
//  9. A scene load requested this frame (or an async load that is ready) replaces the scene
//     (LoadPendingScene: the scene manager).
// 10. Render, then audio.
// Components enabled during a frame join the per-frame lists at the start of the next one.
void Engine::Frame(float unscaledDeltaTime) {
    ++time_.frameCount;
    MergePending();

    RunSystems(&EngineSystem::PollInput);  // 1

    time_.unscaledDeltaTime = std::clamp(unscaledDeltaTime, 0.0f, 1.0f / 3.0f);  // 2
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;

    RunStarts();  // 3

    fixedAccumulator_ += time_.deltaTime;  // 4
    const float step = time_.fixedDeltaTime;
    for (int n = 0; fixedAccumulator_ >= step - 1e-6f && time_.deltaTime > 0; ++n) {
        if (n == kMaxFixedSteps) {
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= step;
        RunList(kFixed);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(step);
    }

    RunList(kUpdate);                                     // 5
    routines_.ResumeDue(time_.time, time_.frameCount);  // 6
    RunList(kLate);                                       // 7
    FlushDestroys();                                      // 8
    RunSystems(&EngineSystem::LoadPendingScene);          // 9
    RunSystems(&EngineSystem::Render);                    // 10
    RunSystems(&EngineSystem::Audio);
}

void Engine::RunSystems(void (EngineSystem::*hook)()) {
    // An index loop: a hook may add a system.
    for (size_t i = 0; i < systems_.size(); ++i) (systems_[i].get()->*hook)();
}

void Engine::MergePending() {
    for (Component* c : pending_) {
        if (!c) continue;
        for (int l = 0; l < 3; ++l)
            if (c->hooks_ & kListHooks[l]) {
                c->slots_[l] = static_cast<int32_t>(lists_[l].size());
                lists_[l].push_back(c);
            }
    }
    pending_.clear();
}

void Engine::RunStarts() {
    if (startQueue_.empty()) return;
    std::vector<Component*> queue;
    queue.swap(startQueue_);
    for (size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i];
        if (!c) continue;
        c->queuedForStart_ = false;
        if (c->started_ || !c->enableCalled_) continue;
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunList(int l) {
    auto& list = lists_[l];
    // Entries disabled during the pass are nulled, never erased, so indexes stay valid.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        switch (l) {
            case kFixed: c->FixedUpdate(); break;
            case kUpdate: c->Update(); break;
            default: c->LateUpdate(); break;
        }
    }
    // Closed up only when something left: in a horde the pass would touch every component again.
    if (!listHoles_[l]) return;
    listHoles_[l] = false;
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r)
        if (list[r]) {
            list[r]->slots_[l] = static_cast<int32_t>(w);
            list[w++] = list[r];
        }
    list.resize(w);
}

void Engine::OnEnabled(Component& c) {
    if (c.hooks_ & (hook::FixedUpdate | hook::Update | hook::LateUpdate)) pending_.push_back(&c);
    if (!c.started_ && !c.queuedForStart_) {
        c.queuedForStart_ = true;
        startQueue_.push_back(&c);
    }
}

void Engine::OnDisabled(Component& c) {
    for (int l = 0; l < 3; ++l)
        if (c.slots_[l] >= 0) {
            lists_[l][c.slots_[l]] = nullptr;
            c.slots_[l] = -1;
            listHoles_[l] = true;
        }
    std::replace(pending_.begin(), pending_.end(), &c, static_cast<Component*>(nullptr));
    if (c.queuedForStart_) {
        std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
        c.queuedForStart_ = false;
    }
    c.StopAllRoutines();
}

void Engine::Destroy(SceneObject& obj, float delay) {
    if (delay > 0) {
        delayed_.push_back({obj.Cell(), time_.time + delay});
        return;
    }
    if (obj.destroyRequested_) return;
    obj.destroyRequested_ = true;
    destroyQueue_.push_back(obj.Cell());
}

void Engine::Destroy(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("Destroy: a Transform cannot be removed; destroy its object instead");
        return;
    }
    destroyQueue_.push_back(c.Cell());
}

void Engine::FlushDestroys() {
    for (size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due <= time_.time + 1e-6f) {
            if (Object* o = *delayed_[i].cell)
                if (auto* so = dynamic_cast<SceneObject*>(o)) Destroy(*so);
            delayed_[i] = delayed_.back();
            delayed_.pop_back();
        } else {
            ++i;
        }
    }
    // OnDestroy may request more destructions; they are released in this same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        const auto cell = destroyQueue_[i];
        Object* o = *cell;
        if (!o) continue;
        if (auto* so = dynamic_cast<SceneObject*>(o))
            so->scene().DestroyNow(*so);
        else if (auto* c = dynamic_cast<Component*>(o))
            c->gameObject().scene().DestroyComponentNow(*c);
    }
    destroyQueue_.clear();
}

void RoutineScheduler::Enqueue(RoutineState& s) {
    // The component owns the state; the scheduler shares it while it waits.
    for (auto& r : s.owner->routines_)
        if (r.get() == &s) {
            waiting_.push_back(r);
            return;
        }
}

void RoutineScheduler::ResumeDue(float time, long frame) {
    std::vector<std::shared_ptr<RoutineState>> current;
    current.swap(waiting_);
    for (auto& s : current) {
        if (s->done) continue;
        const bool due = (s->wait == RoutineState::Wait::NextFrame && s->frame < frame) ||
                         (s->wait == RoutineState::Wait::Seconds && time >= s->resumeAt - 1e-6f);
        if (due)
            s->Resume();
        else
            waiting_.push_back(s);
    }
}

}  // namespace cw
