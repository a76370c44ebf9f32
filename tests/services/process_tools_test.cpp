/*
 * Checks the process list, the lookup by name and the name conversion against the running system.
 * The list is searched for the test's own process, and the lookup is tried on copies of a sleeping
 * program started under a name unique to this run. Names are compared as GBK bytes, which is why
 * the conversion has its own test.
 */
#include "platform/process_tools.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/gbk.h"
#include "services_test_support.h"

namespace tovi {
namespace {

using testing::SleeperCopy;

TEST(ListProcesses, HoldsThisProcessWithItsNameParentAndThreads) {
    const ProcessList list = listProcesses();
    ASSERT_FALSE(list.empty());
    EXPECT_TRUE(std::is_sorted(
        list.begin(), list.end(),
        [](const ProcessEntry& a, const ProcessEntry& b) { return a.processId < b.processId; }));
    const auto me = std::find_if(list.begin(), list.end(),
                                 [](const ProcessEntry& p) { return p.processId == ::getpid(); });
    ASSERT_NE(me, list.end());
    // The name of the test executable itself, so renaming that build target breaks this check.
    EXPECT_EQ(me->exeFile, "test_services");
    EXPECT_EQ(me->parentProcessId, ::getppid());
    EXPECT_GE(me->threadCount, 1);
    for (const ProcessEntry& p : list) EXPECT_FALSE(p.exeFile.empty()) << p.processId;
}

TEST(ProcessIdByName, FirstMatchByExactNameOrZero) {
    // A name of this test run's own: another copy of the test running at the same time has
    // sleepers of its own name.
    const std::string own = std::to_string(::getpid());
    SleeperCopy sleeper("tovi-睡眠-s" + own);
    // start() waits for /proc to show the copy as the executable, so the lookup can follow without
    // a delay of its own.
    const pid_t first = sleeper.start();
    const pid_t second = sleeper.start();
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    const std::string name = gbk("tovi-睡眠-s") + own;
    // With two matches the lower id wins, whichever started first: ids can wrap around, so the
    // later process may have the smaller one.
    EXPECT_EQ(processIdByName(name), std::min(first, second));
    EXPECT_EQ(processIdByName("tovi-睡眠-s" + own), 0) << "names are compared as GBK";
    EXPECT_EQ(processIdByName(gbk("tovi-睡眠-S") + own), 0) << "case-sensitive";
    EXPECT_EQ(processIdByName(gbk("tovi-睡眠-s") + own.substr(0, own.size() - 1)), 0)
        << "whole name only";
    EXPECT_EQ(processIdByName(""), 0);
}

TEST(GbkNameFromUtf8, ConvertsWhatGbkHoldsAndKeepsTheRest) {
    EXPECT_EQ(gbkNameFromUtf8("ruvex"), "ruvex");
    EXPECT_EQ(gbkNameFromUtf8("取名"), gbk("取名"));
    // The four bytes are one emoji, which GBK cannot hold; they pass through unchanged between the
    // two converted characters.
    EXPECT_EQ(gbkNameFromUtf8("取\xF0\x9F\x98\x80名"), gbk("取") + "\xF0\x9F\x98\x80" + gbk("名"));
}

}  // namespace
}  // namespace tovi
