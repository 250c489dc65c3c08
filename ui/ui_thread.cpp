/*
 * Hands calls from other threads to the UI thread through a locked queue: a post appends its call
 * and then signals, and the wake-up drains the queue in posting order. Posting goes through
 * g_calls, so InstallUiThreadCalls() has to run first.
 */
#include "ui/ui_thread.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "ui/ui_thread_wake_up.h"

namespace {

class UiThreadCalls final : public QObject {
 public:
  explicit UiThreadCalls(QObject* parent) : QObject(parent), wakeUp_(*this, [this] { RunPending(); }) {}

  void Post(std::function<void()> call) {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      pending_.push_back(std::move(call));
    }
    wakeUp_.Signal();
  }

 private:
  void RunPending() {
    // Drains until empty because signals may share one wake-up: three posts may bring a single
    // run, which must then take all three.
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

  std::mutex mutex_;
  std::deque<std::function<void()>> pending_;
  // Last, so that it goes first: no wake-up runs once the queue has gone.
  UiThreadWakeUp wakeUp_;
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
    if (guard.lock()) call();
  });
}

void RunOnUiThread(const std::function<void()>& call) {
  // Queueing and then waiting here would block the very thread that has to run the call.
  if (OnUiThread()) return call();
  std::mutex mutex;
  std::condition_variable ran;
  bool done = false;
  g_calls.load()->Post([&] {
    call();
    std::lock_guard<std::mutex> guard(mutex);
    done = true;
    // Notified under the lock, so the waiter cannot return and destroy `ran` while it is still in
    // use here.
    ran.notify_one();
  });
  std::unique_lock<std::mutex> lock(mutex);
  ran.wait(lock, [&] { return done; });
}
