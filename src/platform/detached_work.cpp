#include "platform/detached_work.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace tovi {
namespace {

struct Running {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

Running& running() {
    // Never destroyed: a work may end after the exit handlers have run.
    static Running* const state = new Running;
    return *state;
}

}  // namespace

DetachedWork::DetachedWork() {
    std::lock_guard lock(running().mutex);
    ++running().count;
}

DetachedWork::~DetachedWork() {
    if (!counted_) return;
    Running& state = running();
    std::lock_guard lock(state.mutex);
    if (--state.count == 0) state.ended.notify_all();
}

int detachedWorkRunning() {
    std::lock_guard lock(running().mutex);
    return running().count;
}

void endProcess(int code, std::chrono::milliseconds patience) {
    Running& state = running();
    bool idle = false;
    {
        std::unique_lock lock(state.mutex);
        idle = state.ended.wait_for(lock, patience, [&] { return state.count == 0; });
    }
    if (idle) std::exit(code);
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace tovi
