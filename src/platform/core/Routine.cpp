/*
 * Moves a coroutine out of its Routine into a shared state, which then resumes, stops and destroys
 * it. Each wait records its condition in the state and queues it with the owner's engine.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace cw {

std::shared_ptr<RoutineState> Routine::Release(Component* owner) {
    auto s = std::make_shared<RoutineState>();
    s->owner = owner;
    s->handle = h_;
    // Awaiters find the state through the promise, so this must be set before the first resume.
    h_.promise().state = s.get();
    h_ = nullptr;
    return s;
}

void RoutineState::Stop() {
    if (done && !handle) return;
    done = true;
    wait = Wait::None;
    // A running coroutine cannot be destroyed; Resume does it once control returns.
    if (!running && handle) {
        handle.destroy();
        handle = nullptr;
    }
}

void RoutineState::Resume() {
    if (done || !handle) return;
    wait = Wait::None;
    running = true;
    handle.resume();
    running = false;
    if (done && handle) {  // finished, or stopped from inside
        handle.destroy();
        handle = nullptr;
    }
}

namespace detail {
// A routine waits in the engine of the component that runs it.
void WaitNextFrame(RoutineState& s) {
    Engine& e = s.owner->engine();
    s.wait = RoutineState::Wait::NextFrame;
    s.frame = e.timeState().frameCount;
    e.routines().Enqueue(s);
}
void WaitFor(RoutineState& s, float seconds) {
    Engine& e = s.owner->engine();
    s.wait = RoutineState::Wait::Seconds;
    s.resumeAt = e.timeState().time + seconds;
    e.routines().Enqueue(s);
}
}  // namespace detail

}  // namespace cw
