#include "app/device_environment.h"

#include <QMenu>
#include <atomic>

#include "panel/control_ids.h"
#include "panel/tactora_dlg.h"
#include "sim/demo.h"

namespace {

class DemoEnvironment final : public DeviceEnvironment {
 public:
  explicit DemoEnvironment(std::unique_ptr<DemoDevices> devices)
      : devices_(std::move(devices)), controller_(devices_->controller()) {}

  HidBackend& backend() override { return devices_->backend(); }

  bool RegisterForNotifications() override {
    registered_ = true;
    return true;
  }

  CCalibrationDlg::FingerHandler calibrationFinger() override {
    const auto move = [controller = controller_](std::optional<std::pair<double, double>> at) {
      if (at)
        controller->PlaceFinger(at->first, at->second);
      else
        controller->LiftFinger();
    };
    const auto landing = [controller = controller_](std::pair<double, double> at) {
      return controller->WhereTouchLands(at.first, at.second);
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
    QMetaObject::invokeMethod(
        &panel, [&panel, notice] { panel.OnDeviceChange(notice, 0); }, Qt::QueuedConnection);
  }

  std::unique_ptr<DemoDevices> devices_;
  std::shared_ptr<SimController> controller_;
  std::atomic<bool> registered_{false};
};

}  // namespace

std::unique_ptr<DeviceEnvironment> MakeDemoEnvironment(std::unique_ptr<DemoDevices> devices) {
  return std::make_unique<DemoEnvironment>(std::move(devices));
}
