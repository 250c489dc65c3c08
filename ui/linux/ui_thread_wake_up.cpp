#include "ui/ui_thread_wake_up.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstdint>

// An eventfd rather than a queued Qt call: Qt's cross-thread calls hand their work over under locks
// that ThreadSanitizer cannot see into, while a write and a read on one descriptor are an edge it
// sees.
struct UiThreadWakeUp::Impl {
  Impl(QObject& owner, std::function<void()> wake)
      : fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), notifier(fd, QSocketNotifier::Read) {
    QObject::connect(&notifier, &QSocketNotifier::activated, &owner, [this, wake = std::move(wake)] {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t read = ::read(fd, &count, sizeof count);
      wake();
    });
  }
  ~Impl() { close(fd); }

  int fd;
  QSocketNotifier notifier;
};

UiThreadWakeUp::UiThreadWakeUp(QObject& owner, std::function<void()> wake)
    : impl_(std::make_unique<Impl>(owner, std::move(wake))) {}

UiThreadWakeUp::~UiThreadWakeUp() = default;

void UiThreadWakeUp::Signal() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(impl_->fd, &one, sizeof one);
}
