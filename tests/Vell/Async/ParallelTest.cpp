/*
 * Exercises a parallel loop that runs a body once per index across helper threads. The tests count
 * runs per index, prove that two threads are truly at work, stop the helpers and start them again,
 * and check which failure reaches the caller. The loop's width is a setting that outlives a call,
 * so each test sets it through a scope guard. Bodies share only atomics or elements that belong to
 * one index, and plain results are read after the loop has returned.
 */
#include "Vell/Async/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// The destructor also runs when a failed ASSERT returns early from a test, so a width never leaks
// into the next one. It sets 0 rather than the earlier width, so an inner guard would undo an
// outer one.
struct WidthGuard {
    explicit WidthGuard(std::size_t n) { Vell::SetParallelWidth(n); }
    ~WidthGuard() { Vell::SetParallelWidth(0); }
};

TEST(ParallelFor, RunsEveryIndexOnceAtEveryWidth) {
    for (const std::size_t width : {1u, 2u, 8u}) {
        for (const std::size_t count : {0u, 1u, 3u, 1000u}) {
            WidthGuard guard(width);
            // Atomics can be neither copied nor moved, so the vector gets its full size here and
            // must not grow.
            std::vector<std::atomic<int>> runs(count);
            // Counting instead of setting a flag makes an index that ran twice show up as 2.
            Vell::ParallelFor(count, [&](std::size_t i) { runs[i].fetch_add(1); });
            for (std::size_t i = 0; i < count; ++i)
                ASSERT_EQ(runs[i].load(), 1) << "width " << width << " count " << count << " index " << i;
        }
    }
}

// Index 0 waits for index 1 to start, which only another thread can do.
bool RanOnTwoThreads() {
    std::atomic<bool> secondStarted{false};
    bool sawSecond = false;
    Vell::ParallelFor(2, [&](std::size_t i) {
        if (i == 1) {
            secondStarted = true;
            return;
        }
        // The deadline turns a loop that stays on one thread into a false result instead of a
        // hang.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!secondStarted && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        sawSecond = secondStarted;
    });
    return sawSecond;
}

// Linux lists one entry per live thread of the process here, the calling thread included.
std::size_t ThreadsOfThisProcess() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

TEST(ParallelFor, SpreadsOverThreads) {
    WidthGuard guard(4);
    EXPECT_TRUE(RanOnTwoThreads());
}

// What a process about to fork needs: no helper left, and calls after it
// spread over threads again.
TEST(ParallelFor, StoppedHelpersLeaveTheCallerAloneUntilTheNextCall) {
    WidthGuard guard(4);
    // Helpers must exist before the stop, or the count of 1 after it would prove nothing.
    ASSERT_TRUE(RanOnTwoThreads());
    EXPECT_GT(ThreadsOfThisProcess(), 1u);
    Vell::StopParallelHelpers();
    EXPECT_EQ(ThreadsOfThisProcess(), 1u);
    EXPECT_TRUE(RanOnTwoThreads());
}

TEST(ParallelFor, RethrowsTheLowestIndexFailureAfterRunningTheRest) {
    for (const std::size_t width : {1u, 4u}) {
        WidthGuard guard(width);
        std::vector<std::atomic<int>> runs(500);
        try {
            Vell::ParallelFor(runs.size(), [&](std::size_t i) {
                // The count comes before the throw, so the three failing indexes also end at 1.
                // With four threads 300 or 480 may fail before 7 does, yet 7 must be the one
                // rethrown.
                runs[i].fetch_add(1);
                if (i == 480 || i == 7 || i == 300) throw std::runtime_error(std::to_string(i));
            });
            ADD_FAILURE() << "nothing thrown at width " << width;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "7") << "width " << width;
        }
        for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << i;
    }
}

TEST(ParallelFor, NestedAndConcurrentCallsComplete) {
    WidthGuard guard(4);
    std::atomic<int> total{0};
    auto nested = [&] {
        Vell::ParallelFor(
            8, [&](std::size_t) { Vell::ParallelFor(8, [&](std::size_t) { total.fetch_add(1); }); });
    };
    std::thread other([&] {
        for (int k = 0; k < 50; ++k) nested();
    });
    for (int k = 0; k < 50; ++k) nested();
    other.join();
    // Two threads make 50 rounds each, and a round is 8 outer times 8 inner runs: 6400 in total.
    EXPECT_EQ(total.load(), 2 * 50 * 64);
}

// Many short calls back to back, each body dying as its call returns, with
// most helpers waking after the work is gone: the sanitizer build reports a
// helper that runs an earlier call's body.
TEST(ParallelFor, BackToBackCallsKeepTheirOwnBodies) {
    WidthGuard guard(8);
    for (int call = 0; call < 3000; ++call) {
        std::vector<int> seen(3, -1);
        // The call number is captured by value and the vector dies with this iteration, so a body
        // left over from an earlier call would write a wrong number or touch freed memory. An
        // index that was skipped leaves -1.
        Vell::ParallelFor(seen.size(), [&seen, call](std::size_t i) { seen[i] = call; });
        for (const int s : seen) ASSERT_EQ(s, call);
    }
}

}  // namespace
