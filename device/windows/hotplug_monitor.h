// Hears HID interfaces come and go, through device notifications to a message-only window
// (notification_window.h), and turns each into the notice the panel acts on, as the udev monitor
// does on Linux.
//
// Use: Start() once with where the notices go; they arrive there on the monitor's own thread, which
// must hand them to whoever acts on them (the panel: the UI thread). Tell the monitor when the panel
// has registered for device notifications (the first successful discovery): before that, every
// arrival or removal comes only as the general devices-changed notice.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class NotificationWindow;

class HotplugMonitor {
 public:
  using NoticeSink = std::function<void(std::uint32_t notice)>;

  HotplugMonitor();
  // No notice is delivered once it has returned.
  ~HotplugMonitor();
  HotplugMonitor(const HotplugMonitor&) = delete;
  HotplugMonitor& operator=(const HotplugMonitor&) = delete;

  // False when the system would not register the window; nothing is delivered then.
  bool Start(NoticeSink deliver);
  void SetRegistered(bool registered) { registered_ = registered; }

 private:
  // Declared first, so that it outlives the window, whose thread reads it until it has been joined.
  std::atomic<bool> registered_{false};
  std::unique_ptr<NotificationWindow> window_;
};
