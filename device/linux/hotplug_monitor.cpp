/*
 * Subscribes to udev's hidraw events and translates them one at a time into notices. Start() must
 * succeed before ReadNotice() can return anything; the registered flag, which another thread may
 * set, is read as each event is translated.
 */
#include "device/linux/hotplug_monitor.h"

#include <libudev.h>

#include <cstring>

#include "device/device_change.h"

HotplugMonitor::~HotplugMonitor() {
  if (monitor_) udev_monitor_unref(monitor_);
  if (udev_) udev_unref(udev_);
}

bool HotplugMonitor::Start() {
  if (monitor_) return true;
  if (!udev_) udev_ = udev_new();
  if (!udev_) return false;
  // The "udev" source: events come after udev has processed its rules, so the node exists and its
  // access rights are (nearly) settled.
  udev_monitor* monitor = udev_monitor_new_from_netlink(udev_, "udev");
  if (!monitor) return false;
  if (udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
      udev_monitor_enable_receiving(monitor) < 0) {
    udev_monitor_unref(monitor);
    return false;
  }
  // Stored only once it is receiving, so a non-null monitor_ means ready. After a failure Start()
  // can be called again and reuses udev_.
  monitor_ = monitor;
  return true;
}

int HotplugMonitor::fd() const { return monitor_ ? udev_monitor_get_fd(monitor_) : -1; }

std::optional<std::uint32_t> HotplugMonitor::ReadNotice() {
  if (!monitor_) return std::nullopt;
  // Other actions, such as "change", are consumed here, so they neither end the drain nor keep
  // fd() readable.
  while (udev_device* device = udev_monitor_receive_device(monitor_)) {
    const std::optional<std::uint32_t> notice = NoticeFor(udev_device_get_action(device));
    udev_device_unref(device);
    if (notice) return notice;
  }
  return std::nullopt;
}

std::optional<std::uint32_t> HotplugMonitor::NoticeFor(const char* action) const {
  if (!action) return std::nullopt;
  if (std::strcmp(action, "add") == 0) return ::NoticeFor(InterfaceChange::Arrived, registered_);
  if (std::strcmp(action, "remove") == 0) return ::NoticeFor(InterfaceChange::Removed, registered_);
  return std::nullopt;
}
