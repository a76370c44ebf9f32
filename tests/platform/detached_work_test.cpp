// Detached work and the end of a process that runs some, in child processes of their own.
#include "platform/detached_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace tovi {
namespace {

using namespace std::chrono_literals;

void noteExitHandlers() {
    // EXPECT_EXIT matches the child's stderr, so this text shows whether the process ended through
    // std::exit, which runs these handlers.
    std::atexit([] { std::fputs("exit handlers ran", stderr); });
}

class DetachedWorkTest : public testing::Test {
  protected:
    // The threadsafe style runs the test binary afresh for each death test; a bare fork would
    // carry over only the calling thread.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(DetachedWorkTest, CountsFromTheCallUntilTheWorkAndWhatItHoldsAreDone) {
    std::atomic<bool> release = false;
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    const int before = detachedWorkRunning();
    // Moving held leaves the work as its only owner, so watch expires only once the closure itself
    // is destroyed.
    runDetached([&release, held = std::move(held)] {
        while (!release) std::this_thread::sleep_for(1ms);
    });
    // The work loops until release is set, so it cannot finish before this count is read.
    EXPECT_EQ(detachedWorkRunning(), before + 1);
    release = true;
    while (detachedWorkRunning() != before) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(watch.expired());
}

TEST_F(DetachedWorkTest, EndsThroughExitWhenNoWorkRuns) {
    EXPECT_EXIT(
        {
            noteExitHandlers();
            endProcess(3, 0ms);
        },
        testing::ExitedWithCode(3), "^exit handlers ran$");
}

TEST_F(DetachedWorkTest, WaitsForRunningWorkThenEndsThroughExit) {
    EXPECT_EXIT(
        {
            noteExitHandlers();
            runDetached([] {
                // Well within the 20 s patience below, so the work's text must come before the
                // handler's.
                std::this_thread::sleep_for(200ms);
                std::fputs("work done, ", stderr);
            });
            endProcess(4, 20s);
        },
        testing::ExitedWithCode(4), "^work done, exit handlers ran$");
}

TEST_F(DetachedWorkTest, WorkStillRunningAfterThePatienceEndsTheProcessWithoutExitHandlers) {
    // The work sleeps 60 s against a patience of 50 ms; the anchored pattern fails if the
    // handler's text follows "flushed".
    EXPECT_EXIT(
        {
            noteExitHandlers();
            // Buffered, so only a flush on the way out shows it.
            static char buffer[256];
            std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
            std::fputs("flushed", stderr);
            runDetached([] { std::this_thread::sleep_for(60s); });
            endProcess(5, 50ms);
        },
        testing::ExitedWithCode(5), "^flushed$");
}

}  // namespace
}  // namespace tovi
