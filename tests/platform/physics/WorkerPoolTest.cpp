// The worker pool runs every task of a job exactly once, job after job, however the tasks fall
// on its threads.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/physics/internal/WorkerPool.h"
#include "support/CaseName.h"

namespace cw {
namespace {

struct PoolCase {
    std::string name;
    int threads;
    int tasks;
    int jobs;
};

class WorkerPoolTest : public ::testing::TestWithParam<PoolCase> {};

// Hits are counted per task and not as one total, so a skipped task and a doubled one cannot
// cancel out.
TEST_P(WorkerPoolTest, RunsEveryTaskOnce) {
    const PoolCase& c = GetParam();
    WorkerPool pool(c.threads);
    // Atomic because tasks may run at the same time on different threads. The counters outlive a
    // job, so the loop resets them before the next one.
    auto hits = std::make_unique<std::atomic<int>[]>(c.tasks);
    std::atomic<int> badThread{0};
    for (int job = 0; job < c.jobs; ++job) {
        for (int i = 0; i < c.tasks; ++i) hits[i].store(0);
        pool.Run(c.tasks, [&](int i) {
            hits[i].fetch_add(1);
            // Valid indices are 0 to threads - 1. Bad ones are counted over all jobs and checked
            // once at the end.
            const int t = pool.CurrentThread();
            if (t < 0 || t >= c.threads) badThread.fetch_add(1);
        });
        int wrong = 0;
        for (int i = 0; i < c.tasks; ++i) wrong += hits[i].load() != 1;
        ASSERT_EQ(wrong, 0) << "job " << job;
    }
    EXPECT_EQ(badThread.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, WorkerPoolTest,
    ::testing::Values(PoolCase{"one thread", 1, 50, 3}, PoolCase{"fewer tasks than threads", 4, 3, 300},
                      PoolCase{"many short jobs", 3, 16, 2000}, PoolCase{"eight threads", 8, 40, 300},
                      // More tasks than one hand-out holds.
                      PoolCase{"huge job", 2, 70000, 2}),
    [](const auto& info) { return test::CaseName(info.param.name); });

TEST(WorkerPool, ChangesItsThreadsBetweenJobs) {
    WorkerPool pool(2);
    // The same pool grows from 2 to 4 threads, shrinks to 1 and grows again.
    for (int threads : {4, 1, 3}) {
        pool.SetThreads(threads);
        std::atomic<int> sum{0};
        pool.Run(100, [&](int i) { sum.fetch_add(i); });
        EXPECT_EQ(pool.threads(), threads);
        // The indices 0 to 99 add up to 99 * 100 / 2 = 4950.
        EXPECT_EQ(sum.load(), 4950);
    }
}

}  // namespace
}  // namespace cw
