// Detection of an attached debugger, with a real tracer.
#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/debugger.h"

namespace tovi {
namespace {

TEST(DebuggerTest, SeesATracerAndNoneWithout) {
    EXPECT_FALSE(debuggerAttached());
    const pid_t child = ::fork();
    if (child == 0) {
        // The parent becomes this process's tracer.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(2);
        ::_exit(debuggerAttached() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "this machine does not allow tracing";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace tovi
