#include "app/device_environment.h"

#include <QMenu>
#include <atomic>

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

class NoInterfaces final : public HidInterfaceList {
 public:
  bool Has(std::size_t) override { return false; }
  std::optional<std::string> Path(std::size_t) override { return std::nullopt; }
};

class NoDevicesBackend final : public HidBackend {
 public:
  std::unique_ptr<HidInterfaceList> Enumerate() override { return std::make_unique<NoInterfaces>(); }
  std::unique_ptr<HidConnection> Open(const std::string&) override { return nullptr; }
};

// Until the hidraw backend and its udev hotplug monitor are wired in here, the system has no HID
// interfaces to offer and no notices to send, so the panel shows "No device".
class SystemEnvironment final : public DeviceEnvironment {
 public:
  HidBackend& backend() override { return backend_; }
  bool RegisterForNotifications() override { return true; }
  void Attach(CTactoraDlg&) override {}

 private:
  NoDevicesBackend backend_;
};

}  // namespace

std::unique_ptr<DeviceEnvironment> MakeDemoEnvironment() { return std::make_unique<DemoEnvironment>(); }

std::unique_ptr<DeviceEnvironment> MakeSystemEnvironment() { return std::make_unique<SystemEnvironment>(); }
