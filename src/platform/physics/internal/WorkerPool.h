// A few threads that run the tasks of one job alongside the thread that hands it out: the
// physics step's parallel parts (narrowphase, islands) run on it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace cw {

class WorkerPool {
public:
    // A job's task by reference: handing one out allocates nothing.
    class Task {
    public:
        template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Task>>>
        Task(F&& f) : fn_(static_cast<const void*>(&f)), call_([](const void* fn, int i) {
                          (*static_cast<const std::remove_reference_t<F>*>(fn))(i);
                      }) {}
        void operator()(int i) const { call_(fn_, i); }

    private:
        const void* fn_;
        void (*call_)(const void*, int);
    };

    // `threads` in all, the calling thread included (1: no workers, every job runs in the caller).
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return threads_; }
    // Between jobs only.
    void SetThreads(int threads);
    // Calls task(i) for every i in [0, count), spread over the threads; returns once all have run.
    // Each thread takes a fixed share first (the same indices job after job, so what a task
    // touches tends to stay in one core's cache), then takes from the back of the others' shares.
    // Tasks must not throw and must not start a job of their own.
    void Run(int count, Task task);
    // The running thread's number: 0 for the caller (or any thread not of the pool), 1.. for workers.
    int CurrentThread() const;

    // The thread count a world uses by default: the cores this process may run on, at most `cap`.
    // More than a few lose on a busy machine, where every step waits for its slowest, preempted thread.
    static int DefaultThreads(int cap = 4);

private:
    // A thread's share of the current job: job (high half), next task and end (16 bits each).
    struct alignas(64) Share {
        std::atomic<uint64_t> state{0};
    };
    static constexpr int kMaxTasks = 0xffff;

    static int AvailableCores();

    // The workers start with the first job that needs them (many worlds never have one).
    void Start();
    void Stop();
    void Work(int self, uint32_t seen);
    // Takes tasks of `job`, its own share first, until none is left; returns how many it ran.
    int RunTasks(uint32_t job, int self);
    void RunJob(int count, Task task);

    int threads_ = 1;
    std::vector<std::thread> workers_;
    std::vector<std::thread::id> ids_;
    std::unique_ptr<Share[]> shares_;
    int spins_ = 0;  // a worker's looks for the next job before it sleeps
    // The current job; read only by a thread that has taken one of its tasks.
    const Task* task_ = nullptr;
    alignas(64) std::atomic<uint32_t> job_{0};  // bumped for every job handed out (and to stop)
    alignas(64) std::atomic<int> done_{0};      // tasks of the current job done
    std::atomic<int> sleepers_{0};
    std::mutex mutex_;  // for sleeping only
    std::condition_variable wake_;
    std::atomic<bool> stop_{false};
};

}  // namespace cw
