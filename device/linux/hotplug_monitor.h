// Hears hidraw devices come and go, through a udev monitor ("udev" source, subsystem hidraw), and
// turns each event into the notice the panel acts on.
//
// Use: Start() once; watch fd() for readability (a QSocketNotifier, or poll); each time it is
// readable, call ReadNotice() until it returns none. Tell the monitor when the panel has registered
// for device notifications (the first successful discovery): before that, every arrival or removal
// comes only as the general devices-changed notice, as it does for an unregistered window.
// Not thread-safe apart from SetRegistered; use it from one thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

struct udev;
struct udev_monitor;

class HotplugMonitor {
 public:
  HotplugMonitor() = default;
  ~HotplugMonitor();
  HotplugMonitor(const HotplugMonitor&) = delete;
  HotplugMonitor& operator=(const HotplugMonitor&) = delete;

  // False when udev cannot give us a monitor; fd() then stays -1.
  bool Start();
  // Readable while events are pending; never blocks. -1 until Start() succeeds.
  int fd() const;
  void SetRegistered(bool registered) { registered_ = registered; }
  // The notice for the next pending arrival or removal, passing over other events; none when no
  // such event is pending.
  std::optional<std::uint32_t> ReadNotice();

 private:
  std::optional<std::uint32_t> NoticeFor(const char* action) const;

  udev* udev_ = nullptr;
  udev_monitor* monitor_ = nullptr;
  std::atomic<bool> registered_{false};
};
