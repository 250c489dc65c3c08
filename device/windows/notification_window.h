// A message-only window on a thread of its own, registered (RegisterDeviceNotification) for the
// arrival and removal of HID interfaces. Apart from hotplug_monitor.cpp because <dbt.h> defines the
// DBT_* names as macros, which device/device_change.h declares as constants.
#pragma once

#include <functional>
#include <memory>

class NotificationWindow {
 public:
  // Called on the window's thread for each HID interface that arrives (true) or is removed (false).
  using ChangeSink = std::function<void(bool arrived)>;

  NotificationWindow();
  // Unregisters, destroys the window and joins its thread.
  ~NotificationWindow();
  NotificationWindow(const NotificationWindow&) = delete;
  NotificationWindow& operator=(const NotificationWindow&) = delete;

  // Once the window exists and is registered: false, with nothing running, when either failed.
  bool Open(ChangeSink sink);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
