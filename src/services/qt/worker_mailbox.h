#pragma once
// Hands work from a worker thread to an object on the window thread. The worker keeps the
// mailbox alive through a shared pointer; when the receiver goes away first it closes the
// mailbox, and later posts are dropped instead of reaching a destroyed object.
#include <QMetaObject>
#include <QObject>
#include <memory>
#include <mutex>
#include <utility>

namespace tovi::ui {

class WorkerMailbox {
  public:
    explicit WorkerMailbox(QObject* receiver) : receiver_(receiver) {}

    // Queues `work` to run on the receiver's thread; false when the receiver is gone.
    template <typename Work>
    bool post(Work&& work) {
        std::lock_guard lock(mutex_);
        if (receiver_ == nullptr) return false;
        // Events queued for an object are discarded when it is destroyed, so a post that
        // happens before close() never runs on a destroyed receiver either.
        return QMetaObject::invokeMethod(receiver_, std::forward<Work>(work), Qt::QueuedConnection);
    }

    // Called by the receiver before it is destroyed.
    void close() {
        std::lock_guard lock(mutex_);
        receiver_ = nullptr;
    }

  private:
    std::mutex mutex_;
    QObject* receiver_;
};

}  // namespace tovi::ui
