#include "platform/physics/internal/WorkerPool.h"

#include <algorithm>

namespace cw {
namespace {

// Jobs come in bursts within a step: a worker looks for the next one a little while before it
// sleeps, which spares the wake-up on most of them.
constexpr int kSpinsBeforeSleep = 20000;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

WorkerPool::WorkerPool(int threads) : threads_(std::max(threads, 1)) {}

WorkerPool::~WorkerPool() { Stop(); }

void WorkerPool::SetThreads(int threads) {
    if (std::max(threads, 1) == threads_) return;
    Stop();
    threads_ = std::max(threads, 1);
}

void WorkerPool::Start() {
    const int workers = threads_ - 1;
    std::lock_guard lock(mutex_);
    stop_ = false;
    // A worker waits for jobs after this one, whenever it gets to run.
    const uint64_t job = job_.load();
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this, job] { Work(job); });
    for (auto& t : workers_) ids_.push_back(t.get_id());
}

void WorkerPool::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        job_.fetch_add(1);
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
    workers_.clear();
    ids_.clear();
}

int WorkerPool::DefaultThreads(int cap) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, std::max(cap, 1));
}

int WorkerPool::CurrentThread() const {
    const auto me = std::this_thread::get_id();
    for (size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == me) return static_cast<int>(i) + 1;
    return 0;
}

void WorkerPool::RunTasks(uint64_t job, int count, const std::function<void(int)>& task) {
    for (;;) {
        uint64_t t = ticket_.load(std::memory_order_acquire);
        if ((t >> 32) != (job & 0xffffffffu)) return;
        const int i = static_cast<int>(t & 0xffffffffu);
        if (i >= count) return;
        if (!ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel)) continue;
        task(i);
        done_.fetch_add(1, std::memory_order_release);
    }
}

void WorkerPool::Run(int count, const std::function<void(int)>& task) {
    if (count <= 0) return;
    if (threads_ == 1 || count == 1) {
        for (int i = 0; i < count; ++i) task(i);
        return;
    }
    if (workers_.empty()) Start();
    uint64_t job;
    bool sleeping;
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        job = job_.load() + 1;
        done_.store(0);
        ticket_.store((job & 0xffffffffu) << 32, std::memory_order_release);
        job_.store(job, std::memory_order_release);
        sleeping = sleepers_ > 0;
    }
    if (sleeping) wake_.notify_all();
    RunTasks(job, count, task);
    // Only the tasks count: a worker that comes late finds none left.
    while (done_.load(std::memory_order_acquire) < count) Pause();
}

void WorkerPool::Work(uint64_t seen) {
    for (;;) {
        for (int spin = 0; spin < kSpinsBeforeSleep && job_.load(std::memory_order_acquire) == seen; ++spin) Pause();
        std::unique_lock lock(mutex_);
        if (job_.load() == seen) {
            ++sleepers_;
            wake_.wait(lock, [&] { return job_.load() != seen; });
            --sleepers_;
        }
        if (stop_) return;
        seen = job_.load();
        const std::function<void(int)>* task = task_;
        const int count = count_;
        lock.unlock();
        RunTasks(seen, count, *task);
    }
}

}  // namespace cw
