// The worker pool runs every task once, spread over its threads; gives the workers the caller's
// rounding; keeps their fault flags to themselves; and rethrows the error of the lowest task.
#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "runtime/command_control.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "runtime/workers.h"

namespace kurvo {
namespace {

volatile long double three = 3;
volatile long double huge = 1e4000L;

class WorkerPoolTest : public ::testing::TestWithParam<int> {
protected:
    WorkerPool pool{GetParam()};
    void SetUp() override { fault::Clear(); }
};

TEST_P(WorkerPoolTest, RunsEveryTaskOnce)
{
    for (int count : {0, 1, 2, 3, 64}) {
        std::vector<std::atomic<int>> runs(count);
        pool.Run(count, [&](int i) { ++runs[i]; });
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(runs[i].load(), 1) << count << " tasks, task " << i;
    }
}

// Two tasks that each wait for the other can only end when both threads take one.
TEST_P(WorkerPoolTest, TwoThreadsTakeATaskEach)
{
    if (pool.Threads() < 2)
        GTEST_SKIP() << "one thread";
    std::atomic<int> started{0};
    std::set<std::thread::id> threads;
    std::mutex m;
    pool.Run(2, [&](int) {
        ++started;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (started < 2 && std::chrono::steady_clock::now() < limit) {
        }
        std::lock_guard lock(m);
        threads.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(threads.size(), 2u);
}

TEST_P(WorkerPoolTest, WorkersRoundAsTheCallerDoes)
{
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TONEAREST}) {
        std::fesetround(mode);
        const long double expected = 1 / three;
        std::vector<long double> thirds(8);
        pool.Run(8, [&](int i) { thirds[i] = 1 / three; });
        std::fesetround(FE_TONEAREST);
        for (long double third : thirds)
            EXPECT_EQ(third, expected) << mode;
    }
}

// A task collects its faults itself; the flags raised on a worker never reach the caller, and a
// fault raised as an error arrives as that error, the lowest task's first.
TEST_P(WorkerPoolTest, LowestTaskErrorIsRethrownAfterAllTasks)
{
    std::atomic<int> ended{0};
    std::string error;
    try {
        pool.Run(6, [&](int i) {
            ++ended;
            if (i == 1)
                throw Error("first");
            if (i == 4)
                fault::Checked(huge * huge);
        });
    } catch (const Error& e) {
        error = e.Message();
    }
    EXPECT_EQ(error, "first");
    EXPECT_EQ(ended.load(), pool.Threads() > 1 ? 6 : 2);  // alone, the caller stops at the error
    EXPECT_EQ(std::fetestexcept(fault::kFaultFlags), 0);
    pool.Run(2, [&](int) { EXPECT_EQ(std::fetestexcept(fault::kFaultFlags), 0); });
}

// Work that polls for a stop: the front end is served on the command's thread only, and a stop
// requested meanwhile ends the run with CommandStopped on the caller, from whichever thread saw it.
TEST_P(WorkerPoolTest, PolledWorkStopsAndServesOnTheCommandThreadOnly)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> servedElsewhere{0}, served{0};
    StopToken stop;
    stop.Begin([&](long double) {
        ++(std::this_thread::get_id() == caller ? served : servedElsewhere);
    });
    std::atomic<int> onCaller{0};
    pool.Run(64, [&](int) {
        onCaller += std::this_thread::get_id() == caller;
        stop.PollWork();
    });
    EXPECT_EQ(served.load(), onCaller.load());
    EXPECT_EQ(servedElsewhere.load(), 0);
    EXPECT_THROW(pool.Run(64,
                          [&](int i) {
                              if (i == 5)
                                  stop.Request();
                              stop.PollWork();
                          }),
                 CommandStopped);
}

INSTANTIATE_TEST_SUITE_P(Threads, WorkerPoolTest, ::testing::Values(1, 2, 3));

TEST(WorkerSettingsTest, SmallWorkStaysOnTheCallerUnlessSharedOnPurpose)
{
    SetWorkerSettings({2, false});
    EXPECT_EQ(Workers().Threads(), 2);
    EXPECT_FALSE(WorthSharing(100));
    EXPECT_TRUE(WorthSharing(int64_t{1} << 30));
    SetWorkerSettings({2, true});
    EXPECT_TRUE(WorthSharing(100));
    SetWorkerSettings({1, true});
    EXPECT_FALSE(WorthSharing(int64_t{1} << 30));
    SetWorkerSettings({});
    EXPECT_EQ(Workers().Threads(), AvailableProcessors());
    EXPECT_GT(AvailableMemory(), 0);
}

}  // namespace
}  // namespace kurvo
