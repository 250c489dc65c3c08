// The controllers attached to this machine: the HID class, and device notifications for their
// arrivals and removals, heard on the monitor's own thread and handed to the UI thread.
#include "app/device_environment.h"
#include "calibration/dialog/screen_chooser.h"
#include "device/platform_backend.h"
#include "device/windows/hotplug_monitor.h"
#include "panel/tactora_dlg.h"
#include "ui/ui_thread.h"

namespace {

class SystemEnvironment final : public DeviceEnvironment {
 public:
  SystemEnvironment() : backend_(MakePlatformBackend()) {}

  HidBackend& backend() override { return *backend_; }

  // Registration cannot fail here: without notifications the panel still finds and drives the
  // controller, it only does not follow arrivals and removals.
  bool RegisterForNotifications() override {
    monitor_.SetRegistered(true);
    return true;
  }

  // Windows maps a touch screen onto its monitor through its own setting (the Tablet PC settings'
  // "Setup"), which is not read here: the monitors are known, the mapping is not, so the monitor is
  // chosen by the user or by a touch, and nothing is changed on the desktop's side.
  DesktopView Read() override {
    DesktopView desktop;
    desktop.displayReached = true;
    desktop.monitors = MonitorsOfScreens();
    return desktop;
  }
  bool MapTo(const Monitor&) override { return false; }
  std::string LastingMapping(const Monitor&) override { return {}; }
  bool ResetCalibrationOnTop() override { return false; }
  CCalibrationDlg::FingerHandler FingerOn(const Monitor&) override { return {}; }

  void Attach(CTactoraDlg& panel) override {
    // A notice still on its way when the panel goes is dropped on the UI thread, where the panel
    // goes.
    const std::weak_ptr<const void> panelAlive = panelAlive_;
    QObject::connect(&panel, &QObject::destroyed, &panel, [this] { panelAlive_.reset(); });
    monitor_.Start([panelAlive, &panel](std::uint32_t notice) {
      PostToUiThread(panelAlive, [&panel, notice] { panel.OnDeviceChange(notice, 0); });
    });
  }

 private:
  std::unique_ptr<HidBackend> backend_;
  // Held and let go on the UI thread only.
  std::shared_ptr<const void> panelAlive_ = std::make_shared<int>();
  // Last, so that it stops first: nothing is posted once the members above have gone.
  HotplugMonitor monitor_;
};

}  // namespace

std::unique_ptr<DeviceEnvironment> MakeSystemEnvironment() { return std::make_unique<SystemEnvironment>(); }
