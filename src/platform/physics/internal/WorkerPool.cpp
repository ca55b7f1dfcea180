#include "platform/physics/internal/WorkerPool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace cw {
namespace {

// Jobs come in bursts within a step and steps come back to back in a busy game: a worker looks
// for the next job a while (about 0.4 ms) before it sleeps, which spares most wake-ups. With no
// core to spare it looks only for the gaps within a step (about 40 us): its spin would take the
// core from the process's other threads (and a test run's other processes).
constexpr int kSpinsBeforeSleep = 20000;
constexpr int kSpinsWithoutSpareCore = 2000;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

constexpr uint64_t ShareState(uint32_t job, int next, int end) {
    return (static_cast<uint64_t>(job) << 32) | (static_cast<uint64_t>(next) << 16) | static_cast<uint64_t>(end);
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
    stop_.store(false);
    spins_ = threads_ < AvailableCores() ? kSpinsBeforeSleep : kSpinsWithoutSpareCore;
    shares_ = std::make_unique<Share[]>(threads_);
    // A worker waits for the jobs after this one, whenever it gets to run.
    const uint32_t job = job_.load();
    for (int i = 1; i < threads_; ++i) workers_.emplace_back([this, i, job] { Work(i, job); });
    for (auto& t : workers_) ids_.push_back(t.get_id());
}

void WorkerPool::Stop() {
    if (workers_.empty()) return;
    stop_.store(true);
    job_.fetch_add(1);
    { std::lock_guard lock(mutex_); }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
    workers_.clear();
    ids_.clear();
}

int WorkerPool::AvailableCores() {
#if defined(__linux__)
    // A container or taskset may give the process fewer cores than the machine has.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
#endif
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

int WorkerPool::DefaultThreads(int cap) { return std::clamp(AvailableCores(), 1, std::max(cap, 1)); }

int WorkerPool::CurrentThread() const {
    const auto me = std::this_thread::get_id();
    for (size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == me) return static_cast<int>(i) + 1;
    return 0;
}

int WorkerPool::RunTasks(uint32_t job, int self) {
    int ran = 0;
    for (int k = 0; k < threads_; ++k) {
        // Its own share from the front, the others' from the back: what is left at their front
        // is what their threads touched last time.
        const bool own = k == 0;
        Share& share = shares_[(self + k) % threads_];
        uint64_t s = share.state.load(std::memory_order_acquire);
        for (;;) {
            // A share of a later job: this one is over.
            if (static_cast<uint32_t>(s >> 32) != job) return ran;
            const int next = static_cast<int>((s >> 16) & 0xffff), end = static_cast<int>(s & 0xffff);
            if (next >= end) break;
            const uint64_t taken = own ? s + (uint64_t{1} << 16) : s - 1;
            if (!share.state.compare_exchange_weak(s, taken, std::memory_order_acq_rel)) continue;
            // A task taken proves the job still runs, so task_ is still its task.
            (*task_)(own ? next : end - 1);
            ++ran;
            s = share.state.load(std::memory_order_acquire);
        }
    }
    return ran;
}

void WorkerPool::Run(int count, Task task) {
    if (count <= 0) return;
    if (threads_ == 1 || count == 1) {
        for (int i = 0; i < count; ++i) task(i);
        return;
    }
    for (int base = 0; base < count; base += kMaxTasks) {
        const int n = std::min(kMaxTasks, count - base);
        if (base == 0) {
            RunJob(n, task);
        } else {
            auto offset = [&](int i) { task(base + i); };
            RunJob(n, offset);
        }
    }
}

void WorkerPool::RunJob(int count, Task task) {
    if (workers_.empty()) Start();
    const uint32_t job = job_.load(std::memory_order_relaxed) + 1;
    task_ = &task;
    done_.store(0, std::memory_order_relaxed);
    // Contiguous shares (neighbouring tasks tend to touch neighbouring data), the caller's first.
    const int per = count / threads_, extra = count % threads_;
    for (int t = 0, next = 0; t < threads_; ++t) {
        const int end = next + per + (t < extra ? 1 : 0);
        shares_[t].state.store(ShareState(job, next, end), std::memory_order_release);
        next = end;
    }
    job_.store(job, std::memory_order_seq_cst);
    // A worker counts itself a sleeper before it looks at the job a last time: one of the two sees the other.
    if (sleepers_.load(std::memory_order_seq_cst) > 0) {
        { std::lock_guard lock(mutex_); }
        wake_.notify_all();
    }
    const int ran = RunTasks(job, 0);
    // Only the tasks count: a worker that comes late finds none left.
    if (done_.fetch_add(ran, std::memory_order_acq_rel) + ran == count) return;
    while (done_.load(std::memory_order_acquire) < count) Pause();
}

void WorkerPool::Work(int self, uint32_t seen) {
    for (;;) {
        for (int spin = 0; spin < spins_ && job_.load(std::memory_order_acquire) == seen; ++spin) Pause();
        if (job_.load(std::memory_order_acquire) == seen) {
            std::unique_lock lock(mutex_);
            sleepers_.fetch_add(1, std::memory_order_seq_cst);
            wake_.wait(lock, [&] { return job_.load(std::memory_order_seq_cst) != seen; });
            sleepers_.fetch_sub(1, std::memory_order_relaxed);
        }
        seen = job_.load(std::memory_order_seq_cst);
        // Set before the bump that announces it: seen with any job from then on.
        if (stop_.load(std::memory_order_seq_cst)) return;
        const int ran = RunTasks(seen, self);
        if (ran > 0) done_.fetch_add(ran, std::memory_order_acq_rel);
    }
}

}  // namespace cw
