// The controllers attached to this machine: hidraw nodes, and udev's monitor for their arrivals and
// removals, read on the UI thread when its descriptor is readable.
#include <QSocketNotifier>

#include "app/device_environment.h"
#include "device/linux/hidraw_backend.h"
#include "device/linux/hotplug_monitor.h"
#include "panel/tactora_dlg.h"

namespace {

class SystemEnvironment final : public DeviceEnvironment {
 public:
  SystemEnvironment() : backend_(MakeHidrawBackend()) {}

  HidBackend& backend() override { return *backend_; }

  // Registration cannot fail here: without udev's monitor the panel still finds and drives the
  // controller, it only does not follow arrivals and removals.
  bool RegisterForNotifications() override {
    monitor_.SetRegistered(true);
    return true;
  }

  void Attach(CTactoraDlg& panel) override {
    if (!monitor_.Start()) return;
    notifier_ = std::make_unique<QSocketNotifier>(monitor_.fd(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, &panel, [this, &panel] {
      while (const std::optional<std::uint32_t> notice = monitor_.ReadNotice())
        panel.OnDeviceChange(*notice, 0);
    });
  }

 private:
  std::unique_ptr<HidBackend> backend_;
  HotplugMonitor monitor_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace

std::unique_ptr<DeviceEnvironment> MakeSystemEnvironment() { return std::make_unique<SystemEnvironment>(); }
