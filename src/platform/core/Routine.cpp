#include "platform/core/Routine.h"

#include "platform/core/Engine.h"

namespace cw {

std::shared_ptr<RoutineState> Routine::Release(Component* owner) {
    auto s = std::make_shared<RoutineState>();
    s->owner = owner;
    s->handle = h_;
    h_.promise().state = s.get();
    h_ = nullptr;
    return s;
}

void RoutineState::Stop() {
    if (done && !handle) return;
    done = true;
    wait = Wait::None;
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
void WaitNextFrame(RoutineState& s) {
    s.wait = RoutineState::Wait::NextFrame;
    s.frame = Engine::Get().timeState().frameCount;
    Engine::Get().routines().Enqueue(s);
}
void WaitFor(RoutineState& s, float seconds) {
    s.wait = RoutineState::Wait::Seconds;
    s.resumeAt = Engine::Get().timeState().time + seconds;
    Engine::Get().routines().Enqueue(s);
}
}  // namespace detail

}  // namespace cw
