#include "app/device_environment.h"

#include <QMenu>
#include <atomic>

#include "app/demo_desktop.h"
#include "calibration/dialog/screen_chooser.h"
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

  // The demo's desktop is the program's own: nothing of it outlasts the run.
  std::string LastingMapping(const Monitor&) override { return {}; }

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
    panel.ShowNote(CTactoraDlg::tr("Demo mode: the controller is simulated"));
    QMenu* menu = panel.windowMenu();
    QAction* first = menu->actions().value(0);
    QAction* unplug = new QAction(CTactoraDlg::tr("&Unplug controller"), menu);
    QAction* plugIn = new QAction(CTactoraDlg::tr("&Plug controller in"), menu);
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
    // The notice is settled before queuing, so registering between the post and its delivery does
    // not change it.
    QMetaObject::invokeMethod(
        &panel, [&panel, notice] { panel.OnDeviceChange(notice, 0); }, Qt::QueuedConnection);
  }

  std::unique_ptr<DemoDevices> devices_;
  std::shared_ptr<SimController> controller_;
  std::optional<TouchScreenMapping> mapping_;
  // Atomic because registration may come from another thread while the menu actions read it on the
  // panel's.
  std::atomic<bool> registered_{false};
};

}  // namespace

std::unique_ptr<DeviceEnvironment> MakeDemoEnvironment(std::unique_ptr<DemoDevices> devices,
                                                       std::optional<TouchScreenMapping> mapping) {
  return std::make_unique<DemoEnvironment>(std::move(devices), std::move(mapping));
}
