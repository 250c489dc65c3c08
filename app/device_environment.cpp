/*
 * Gives the panel a HID backend and a feed of device-change notices, in a simulated and a real
 * form. The demo form adds two window-menu actions that unplug or replug the simulated controller
 * and then post a matching notice to the panel. The system form watches the hotplug monitor's
 * descriptor and passes on what it reads. Both feeds end in the panel's OnDeviceChange, and both
 * tie their connections to the panel, so none fires after it is destroyed.
 */
#include "app/device_environment.h"

#include <QMenu>
#include <QSocketNotifier>
#include <atomic>

#include "device/linux/hidraw_backend.h"
#include "device/linux/hotplug_monitor.h"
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
    // An empty position lifts the finger. Both lambdas hold their own share of the controller, so
    // a handler kept beyond this object still has a live one.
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
    panel.ShowNote(QObject::tr("Demo mode: the controller is simulated"));
    QMenu* menu = panel.windowMenu();
    // Null if the menu is empty, and inserting before null appends. Otherwise the order becomes
    // unplug, plug in, separator, then the old entries.
    QAction* first = menu->actions().value(0);
    QAction* unplug = new QAction(QObject::tr("&Unplug controller"), menu);
    QAction* plugIn = new QAction(QObject::tr("&Plug controller in"), menu);
    menu->insertActions(first, {unplug, plugIn});
    menu->insertSeparator(first);
    // Refreshed at each opening, so just the action that fits the controller's present state can
    // be chosen.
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

  // Must stay above controller_: members are initialised in declaration order, and controller_ is
  // obtained through this pointer.
  std::unique_ptr<DemoDevices> devices_;
  std::shared_ptr<SimController> controller_;
  // Atomic because registration may come from another thread while the menu actions read it on the
  // panel's.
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

  void Attach(CTactoraDlg& panel) override {
    if (!monitor_.Start()) return;
    notifier_ = std::make_unique<QSocketNotifier>(monitor_.fd(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, &panel, [this, &panel] {
      // One activation can stand for several waiting notices, so it reads until none is left.
      while (const std::optional<std::uint32_t> notice = monitor_.ReadNotice())
        panel.OnDeviceChange(*notice, 0);
    });
  }

 private:
  std::unique_ptr<HidBackend> backend_;
  HotplugMonitor monitor_;
  // Declared after monitor_ so that it is destroyed first and stops watching before the monitor
  // goes.
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace

std::unique_ptr<DeviceEnvironment> MakeDemoEnvironment(std::unique_ptr<DemoDevices> devices) {
  return std::make_unique<DemoEnvironment>(std::move(devices));
}

std::unique_ptr<DeviceEnvironment> MakeSystemEnvironment() { return std::make_unique<SystemEnvironment>(); }
