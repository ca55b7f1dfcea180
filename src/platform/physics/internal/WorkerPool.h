// A few threads that run the tasks of one job alongside the thread that hands it out: the
// physics step's parallel parts (narrowphase, islands) run on it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace cw {

class WorkerPool {
public:
    // `threads` in all, the calling thread included (1: no workers, every job runs in the caller).
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return threads_; }
    // Between jobs only.
    void SetThreads(int threads);
    // Calls task(i) for every i in [0, count), spread over the threads in no fixed order; returns
    // once all have run. Tasks must not throw and must not start a job of their own.
    void Run(int count, const std::function<void(int)>& task);
    // The running thread's number: 0 for the caller (or any thread not of the pool), 1.. for workers.
    int CurrentThread() const;

    // The thread count a world uses by default: the machine's cores, at most `cap`. More than a
    // few lose on a busy machine, where every step waits for its slowest, preempted thread.
    static int DefaultThreads(int cap = 4);

private:
    // The workers start with the first job that needs them (many worlds never have one).
    void Start();
    void Stop();
    void Work(uint64_t seen);
    // Takes the job's tasks one by one until none is left (or the job is over).
    void RunTasks(uint64_t job, int count, const std::function<void(int)>& task);

    int threads_ = 1;
    std::vector<std::thread> workers_;
    std::vector<std::thread::id> ids_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // The current job, read under the mutex.
    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0;
    std::atomic<uint64_t> job_{0};     // bumped for every job handed out
    std::atomic<uint64_t> ticket_{0};  // the job (high half) and its next task (low half)
    std::atomic<int> done_{0};         // tasks of the current job done
    int sleepers_ = 0;
    bool stop_ = false;
};

}  // namespace cw
