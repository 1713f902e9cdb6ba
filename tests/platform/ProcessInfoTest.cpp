/*
 * Checks the platform's process queries across threads. Each thread gets a nonzero id of its own,
 * and repeated calls return the same id. The process id is positive and shared by all threads, and
 * the millisecond counter keeps running through a sleep.
 */
#include "platform/ProcessInfo.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace zanthmerlow::platform {
namespace {

TEST(ProcessInfoTest, ThreadsHaveTheirOwnIds) {
    const std::uint64_t mine = currentThreadId();
    std::uint64_t other = 0;
    // Joining before the checks makes the worker's write to other visible on this thread.
    std::thread([&] { other = currentThreadId(); }).join();
    EXPECT_NE(0u, mine);
    EXPECT_NE(mine, other);
    EXPECT_EQ(mine, currentThreadId());
}

TEST(ProcessInfoTest, ProcessIdIsTheSameOnEveryThread) {
    int other = 0;
    std::thread([&] { other = currentProcessId(); }).join();
    EXPECT_GT(currentProcessId(), 0);
    EXPECT_EQ(currentProcessId(), other);
}

// A processor-time clock would stand still while the thread sleeps.
TEST(ProcessInfoTest, MillisecondsAdvanceWhileTheProcessSleeps) {
    const std::int64_t before = millisecondsSinceLoad();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const std::int64_t after = millisecondsSinceLoad();
    EXPECT_GE(before, 0);
    EXPECT_GE(after - before, 50);
}

}  // namespace
}  // namespace zanthmerlow::platform
