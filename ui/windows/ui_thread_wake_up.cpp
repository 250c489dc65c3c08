#include "ui/ui_thread_wake_up.h"

// Qt's own queued call: the reason for the eventfd on Linux, a hand-over that ThreadSanitizer can
// follow, does not arise here, where nothing is built with it.
struct UiThreadWakeUp::Impl {
  QObject& owner;
  std::function<void()> wake;
};

UiThreadWakeUp::UiThreadWakeUp(QObject& owner, std::function<void()> wake)
    : impl_(std::make_unique<Impl>(Impl{owner, std::move(wake)})) {}

UiThreadWakeUp::~UiThreadWakeUp() = default;

void UiThreadWakeUp::Signal() { QMetaObject::invokeMethod(&impl_->owner, impl_->wake, Qt::QueuedConnection); }
