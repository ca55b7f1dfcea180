// Timed routines as C++20 coroutines:
//   Routine Countdown() { co_await WaitSeconds(countDown); ... }
// started with Component::StartRoutine. This is the only header that includes <coroutine>.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>

namespace cw {

class Component;

struct RoutineState {
    enum class Wait { None, NextFrame, Seconds };
    std::coroutine_handle<> handle;
    Component* owner = nullptr;
    Wait wait = Wait::None;
    float resumeAt = 0;  // scaled time, for Wait::Seconds
    long frame = 0;      // frame in which a NextFrame wait began
    bool running = false;
    bool done = false;

    ~RoutineState() {
        if (handle) handle.destroy();
    }
    // Ends the routine; safe from inside the routine itself (destruction waits for it to suspend).
    void Stop();
    void Resume();
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            if (state) state->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    // Hands the coroutine to a state object (used by StartRoutine).
    std::shared_ptr<RoutineState> Release(Component* owner);

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

namespace detail {
void WaitNextFrame(RoutineState& s);
void WaitFor(RoutineState& s, float seconds);
}  // namespace detail

// Resumes at step 6 of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { detail::WaitNextFrame(*h.promise().state); }
    void await_resume() const noexcept {}
};

// Resumes at step 6 of the first frame at which `seconds` of scaled game time have passed.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::WaitFor(*h.promise().state, seconds);
    }
    void await_resume() const noexcept {}
};

}  // namespace cw
