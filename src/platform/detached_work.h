#pragma once
// Work on detached threads, and the end of a process that may still be running some. Returning
// from main runs the exit handlers, which tear down libraries (the TLS library among them) that
// such work may be inside at that moment, and the process crashes on its way out. So work that
// outlives its caller runs through runDetached, and the programs end through endProcess.
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

namespace tovi {

// Counts as running detached work for as long as it lives; moves with the work.
class DetachedWork {
  public:
    DetachedWork();
    DetachedWork(DetachedWork&& other) noexcept : counted_(std::exchange(other.counted_, false)) {}
    DetachedWork& operator=(DetachedWork&&) = delete;
    ~DetachedWork();

  private:
    bool counted_ = true;
};

// Runs `work` on a thread of its own that nobody joins. It counts as running from this call on,
// so a process that ends just after it has started waits for it too.
template <typename Work>
void runDetached(Work work) {
    std::thread([counted = DetachedWork(), work = std::optional<Work>(std::move(work))]() mutable {
        (*work)();
        work.reset();  // what the work holds goes before it stops counting
    }).detach();
}

// The number of detached works running now.
int detachedWorkRunning();

// Waits up to `patience` for the detached work still running, then ends the process with `code`:
// through exit when none is left; otherwise at once, with the standard streams flushed and
// without the exit handlers.
[[noreturn]] void endProcess(int code, std::chrono::milliseconds patience);

}  // namespace tovi
