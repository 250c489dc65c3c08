#include "app/device_environment.h"

#include <QMenu>
#include <QSocketNotifier>
#include <atomic>

#include "device/linux/hidraw_backend.h"
#include "device/linux/hotplug_monitor.h"
#include "panel/control_ids.h"
#include "panel/tactora_dlg.h"
#include "sim/sim_backend.h"

namespace {

// Right click on at delay position 30 and every other box clear; the serial has two "-", so the
// whole panel is there to try.
ControllerDescription DemoController() {
  ControllerDescription description;
  description.serial = u"TC-4070-000123";
  description.parameters = {DEFAULT_AXIS_SCALE,       0, 0, 0,
                            DEFAULT_AXIS_SCALE,       0, 0, TOUCH_MODE_TOUCH_SCREEN,
                            DelayCodeFromPosition(30)};
  return description;
}

class DemoEnvironment final : public DeviceEnvironment {
 public:
  DemoEnvironment() : controller_(std::make_shared<SimController>(DemoController())) {
    // A screen whose raw range sits a little inside the nominal one, with some jitter: a
    // calibration run by hand then visibly changes the controller's setting.
    RawMapping mapping;
    mapping.noise = 4;
    controller_->SetRawMapping(mapping);
    // The controller's touch collection comes first, as on real hardware, so discovery has to
    // pass over it to reach the command collection.
    SimInterface touchCollection = SimInterface::For(controller_, "sim:touch");
    touchCollection.controller = nullptr;
    touchCollection.caps = {0x000D, 0x0004, 64, 0};
    backend_.Add(SimInterface::Decoy(0x1D50, 0x6089))
        .Add(touchCollection)
        .Add(SimInterface::For(controller_));
  }

  HidBackend& backend() override { return backend_; }

  bool RegisterForNotifications() override {
    registered_ = true;
    return true;
  }

  CCalibrationDlg::FingerHandler calibrationFinger() override {
    return [controller = controller_](std::optional<std::pair<double, double>> at) {
      if (at)
        controller->PlaceFinger(at->first, at->second);
      else
        controller->LiftFinger();
    };
  }

  void Attach(CTactoraDlg& panel) override {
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

  std::shared_ptr<SimController> controller_;
  SimBackend backend_;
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

std::unique_ptr<DeviceEnvironment> MakeDemoEnvironment() { return std::make_unique<DemoEnvironment>(); }

std::unique_ptr<DeviceEnvironment> MakeSystemEnvironment() { return std::make_unique<SystemEnvironment>(); }
