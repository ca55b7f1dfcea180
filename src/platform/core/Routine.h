// Timed routines as C++20 coroutines:
//   Routine Countdown() { co_await WaitSeconds(countDown); ... }
// started with Component::StartRoutine. This is the only header that includes <coroutine>
// (or, with emscripten's library, which has only the coroutines TS, <experimental/coroutine>).
#pragma once

#include <exception>
#include <memory>

#if __has_include(<coroutine>)
#include <coroutine>
namespace cw::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace cw::co
#else
#include <experimental/coroutine>
namespace cw::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace cw::co
#endif

namespace cw {

class Component;

struct RoutineState {
    enum class Wait { None, NextFrame, Seconds };
    co::coroutine_handle<> handle;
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
        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept {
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
    explicit Routine(co::coroutine_handle<promise_type> h) : h_(h) {}
    co::coroutine_handle<promise_type> h_;
};

namespace detail {
void WaitNextFrame(RoutineState& s);
void WaitFor(RoutineState& s, float seconds);
}  // namespace detail

// Resumes at step 6 of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const { detail::WaitNextFrame(*h.promise().state); }
    void await_resume() const noexcept {}
};

// Resumes at step 6 of the first frame at which `seconds` of scaled game time have passed.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const {
        detail::WaitFor(*h.promise().state, seconds);
    }
    void await_resume() const noexcept {}
};

}  // namespace cw
