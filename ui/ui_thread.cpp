/*
 * Carries calls from any thread to the UI thread through a locked queue and an eventfd. Post
 * queues a call and raises the eventfd's counter; the socket notifier then wakes the UI thread's
 * event loop, and RunPending empties the queue in order. InstallUiThreadCalls has to run before
 * anything is posted, because both posting functions go through g_calls.
 */
#include "ui/ui_thread.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

class UiThreadCalls final : public QObject {
 public:
  explicit UiThreadCalls(QObject* parent)
      : QObject(parent),
        wakeUp_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
        notifier_(wakeUp_, QSocketNotifier::Read) {
    connect(&notifier_, &QSocketNotifier::activated, this, [this] { RunPending(); });
  }
  ~UiThreadCalls() override { close(wakeUp_); }

  void Post(std::function<void()> call) {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      pending_.push_back(std::move(call));
    }
    // Signalled after queuing: the other way round, the UI thread could wake to an empty queue and
    // leave the call waiting for the next post.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wakeUp_, &one, sizeof one);
  }

 private:
  void RunPending() {
    std::uint64_t count = 0;
    // One read resets the counter, so three posts may cause a single wake-up; the loop below
    // therefore runs until the queue is empty.
    [[maybe_unused]] const ssize_t read = ::read(wakeUp_, &count, sizeof count);
    for (;;) {
      std::function<void()> call;
      {
        std::lock_guard<std::mutex> guard(mutex_);
        if (pending_.empty()) return;
        call = std::move(pending_.front());
        pending_.pop_front();
      }
      // Outside the lock: a call may open a modal box, whose loop runs later calls meanwhile.
      call();
    }
  }

  int wakeUp_;
  QSocketNotifier notifier_;
  std::mutex mutex_;
  std::deque<std::function<void()>> pending_;
};

std::atomic<UiThreadCalls*> g_calls{nullptr};

}  // namespace

void InstallUiThreadCalls() {
  auto* calls = new UiThreadCalls(QCoreApplication::instance());
  g_calls = calls;
  QObject::connect(calls, &QObject::destroyed, [] { g_calls = nullptr; });
}

bool OnUiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

void PostToUiThread(std::weak_ptr<const void> guard, std::function<void()> call) {
  g_calls.load()->Post([guard = std::move(guard), call = std::move(call)] {
    // Tested when the call's turn comes, not when it is posted.
    if (guard.lock()) call();
  });
}

void RunOnUiThread(const std::function<void()>& call) {
  // Queuing from the UI thread would make it wait for itself.
  if (OnUiThread()) return call();
  std::mutex mutex;
  std::condition_variable ran;
  bool done = false;
  // Capturing locals by reference works because this frame stays until `done` is set.
  g_calls.load()->Post([&] {
    call();
    std::lock_guard<std::mutex> guard(mutex);
    done = true;
    ran.notify_one();
  });
  std::unique_lock<std::mutex> lock(mutex);
  // The predicate covers a call that finished before the wait began, as well as spurious wake-ups.
  ran.wait(lock, [&] { return done; });
}
