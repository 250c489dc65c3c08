#include "app/device_environment.h"

#include <QMenu>
#include <QSocketNotifier>
#include <atomic>

#include "app/demo_desktop.h"
#include "calibration/dialog/screen_chooser.h"
#include "device/linux/hidraw_backend.h"
#include "device/linux/hotplug_monitor.h"
#include "panel/control_ids.h"
#include "panel/tactora_dlg.h"
#include "sim/demo.h"

namespace {

class DemoEnvironment final : public DeviceEnvironment {
 public:
  DemoEnvironment(std::unique_ptr<DemoDevices> devices, std::optional<TouchScreenMapping> mapping)
      : devices_(std::move(devices)), controller_(devices_->controller()), mapping_(std::move(mapping)) {}

  HidBackend& backend() override { return devices_->backend(); }

  bool RegisterForNotifications() override {
    registered_ = true;
    return true;
  }

  DesktopView Read() override {
    std::vector<Monitor> monitors = MonitorsOfScreens();
    TouchScreenMapping mapping = DemoMappingOver(mapping_, monitors);
    DesktopView desktop;
    desktop.displayReached = true;
    desktop.monitors = std::move(monitors);
    desktop.mapping = std::move(mapping);
    return desktop;
  }

  // As `xinput map-to-output` does: onto the monitor, turned as the monitor is.
  bool MapTo(const Monitor& monitor) override {
    mapping_ = TouchScreenMapping{MappedTo::OneMonitor, monitor.name, monitor.rotation, false, "demo"};
    return true;
  }

  // The demo's desktop never calibrates on top, so there is never anything to reset.
  bool ResetCalibrationOnTop() override { return true; }

  CCalibrationDlg::FingerHandler FingerOn(const Monitor& touch) override {
    const auto move = [controller = controller_, touch](std::optional<std::pair<double, double>> at) {
      if (!at) return controller->LiftFinger();
      const Fractions onPanel = DemoFingerOnPanel(touch, *at);
      controller->PlaceFinger(onPanel.first, onPanel.second);
    };
    // The desktop as it is when the run starts.
    const auto landing = [controller = controller_, desktop = Read(), touch](std::pair<double, double> at) {
      return DemoPressLanding(*controller, desktop, touch, at);
    };
    return {move, landing};
  }

  void Attach(CTactoraDlg& panel) override {
    // So that no screenshot of demo mode can pass for a real unit's panel.
    panel.ShowNote(QObject::tr("Demo mode: the controller is simulated"));
    QMenu* menu = panel.windowMenu();
    QAction* first = menu->actions().value(0);
    QAction* unplug = new QAction(QObject::tr("&Unplug controller"), menu);
    QAction* plugIn = new QAction(QObject::tr("&Plug controller in"), menu);
    menu->insertActions(first, {unplug, plugIn});
    menu->insertSeparator(first);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, unplug, plugIn] {
      unplug->setEnabled(controller_->plugged());
      plugIn->setEnabled(!controller_->plugged());
    });
    QObject::connect(unplug, &QAction::triggered, &panel, [this, &panel] {
      controller_->Unplug();
      Notify(panel, DBT_DEVICEREMOVECOMPLETE);
    });
    QObject::connect(plugIn, &QAction::triggered, &panel, [this, &panel] {
      controller_->Replug();
      Notify(panel, DBT_DEVICEARRIVAL);
    });
  }

 private:
  // Delivered after the menu has closed, as the system's notice would arrive.
  void Notify(CTactoraDlg& panel, unsigned eventType) {
    // Until the panel registers, only the general notice reaches it.
    const unsigned notice = registered_ ? eventType : DBT_DEVNODES_CHANGED;
    QMetaObject::invokeMethod(
        &panel, [&panel, notice] { panel.OnDeviceChange(notice, 0); }, Qt::QueuedConnection);
  }

  std::unique_ptr<DemoDevices> devices_;
  std::shared_ptr<SimController> controller_;
  std::optional<TouchScreenMapping> mapping_;
  std::atomic<bool> registered_{false};
};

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

  // What the desktop does with the touches is not read yet: nothing is known, so nothing is asked.
  DesktopView Read() override {
    DesktopView desktop;
    desktop.displayReached = true;
    desktop.monitors = MonitorsOfScreens();
    return desktop;
  }
  bool MapTo(const Monitor&) override { return false; }
  bool ResetCalibrationOnTop() override { return false; }
  CCalibrationDlg::FingerHandler FingerOn(const Monitor&) override { return {}; }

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

std::unique_ptr<DeviceEnvironment> MakeDemoEnvironment(std::unique_ptr<DemoDevices> devices,
                                                       std::optional<TouchScreenMapping> mapping) {
  return std::make_unique<DemoEnvironment>(std::move(devices), std::move(mapping));
}

std::unique_ptr<DeviceEnvironment> MakeSystemEnvironment() { return std::make_unique<SystemEnvironment>(); }
