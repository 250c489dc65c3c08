/*
 * Passes each arrival or removal the window hears to the caller's sink, as the notice that fits
 * the registered flag at that moment.
 */
#include "device/windows/hotplug_monitor.h"

#include "device/device_change.h"
#include "device/windows/notification_window.h"

HotplugMonitor::HotplugMonitor() : window_(std::make_unique<NotificationWindow>()) {}

HotplugMonitor::~HotplugMonitor() = default;

bool HotplugMonitor::Start(NoticeSink deliver) {
  return window_->Open([this, deliver = std::move(deliver)](bool arrived) {
    deliver(NoticeFor(arrived ? InterfaceChange::Arrived : InterfaceChange::Removed, registered_));
  });
}
