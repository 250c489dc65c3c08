// The controllers attached to this machine: hidraw nodes, and udev's monitor for their arrivals and
// removals, read on the UI thread when its descriptor is readable; and the desktop the calibration
// runs on, as X11, GNOME or KDE map the controller's touches.
#include <QSocketNotifier>

#include "app/device_environment.h"
#include "calibration/dialog/screen_chooser.h"
#include "device/linux/hidraw_backend.h"
#include "device/linux/hotplug_monitor.h"
#include "display/linux/desktop_mapping.h"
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

  // What the desktop does with the open controller's touches. Where no X server can be asked (a
  // Wayland session without Xwayland's monitors), the window system's screens as Qt shows them.
  DesktopView Read() override {
    node_ = panel_ ? panel_->controllerPath() : std::nullopt;
    read_ = node_ ? ReadDesktopMapping(*node_) : DesktopView{};
    if (read_.monitors.empty()) read_.monitors = MonitorsOfScreens();
    read_.displayReached = true;
    return read_;
  }

  // Onto `monitor` for this session: X11's matrix, and KWin's setting where KWin maps the touches.
  bool MapTo(const Monitor& monitor) override {
    if (!node_) return false;
    const std::vector<ControllerInput> inputs = ControllerInputsOf(*node_);
    const bool mappedInX = !MapOntoMonitor(inputs, monitor, read_.monitors).empty();
    const bool mappedInKwin =
        read_.mapping.source == "KDE" && !MapOntoKdeOutput(inputs, monitor.name).empty();
    return mappedInX || mappedInKwin;
  }

  // KWin keeps its setting by itself; the X server's lasts until the session ends.
  std::string LastingMapping(const Monitor& monitor) override {
    if (!node_ || read_.mapping.source == "KDE") return {};
    const std::optional<UsbIds> ids = UsbIdsOf(*node_);
    if (!ids) return {};
    const PermanentLine line = PermanentMapping(*ids, monitor, read_.monitors);
    return line.file + ":\n\n" + line.text;
  }

  // Left reset after the run: put back, it would stack on the calibration the run has just made.
  bool ResetCalibrationOnTop() override {
    return node_ && !ResetDesktopCalibrations(ControllerInputsOf(*node_), read_).empty();
  }

  // A real finger's press is where the desktop puts it.
  CCalibrationDlg::FingerHandler FingerOn(const Monitor&) override { return {}; }

  void Attach(CTactoraDlg& panel) override {
    panel_ = &panel;
    if (!monitor_.Start()) return;
    notifier_ = std::make_unique<QSocketNotifier>(monitor_.fd(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, &panel, [this, &panel] {
      while (const std::optional<std::uint32_t> notice = monitor_.ReadNotice())
        panel.OnDeviceChange(*notice, 0);
    });
  }

 private:
  CTactoraDlg* panel_ = nullptr;  // destroyed before this environment
  std::optional<std::string> node_;
  DesktopView read_;  // as the last Read found it, for the fixes that follow it
  std::unique_ptr<HidBackend> backend_;
  HotplugMonitor monitor_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace

std::unique_ptr<DeviceEnvironment> MakeSystemEnvironment() { return std::make_unique<SystemEnvironment>(); }
