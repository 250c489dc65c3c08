// Where the panel's controller comes from and how the panel hears of arrivals and removals: the
// system's HID devices, or the built-in simulated controller of demo mode. The one seam between
// the program and its platform.
#pragma once

#include <memory>
#include <optional>

#include "calibration/dialog/calibration_desktop.h"
#include "device/hid_transport.h"
#include "sim/demo.h"

class CTactoraDlg;

// Also the desktop a calibration runs on: demo mode models one, the machine's is read.
class DeviceEnvironment : public CalibrationDesktop {
 public:
  virtual ~DeviceEnvironment() = default;
  virtual HidBackend& backend() = 0;
  // What discovery calls at its first success; from then on every HID arrival and removal is
  // delivered, not only the general notice that the device tree changed. Any thread.
  virtual bool RegisterForNotifications() = 0;
  // Starts feeding device-change notices to `panel`, on its thread. Called once, before the panel
  // runs; the panel is destroyed before the environment.
  virtual void Attach(CTactoraDlg& panel) = 0;
};

// The demo's simulated controller, which the panel's window menu can unplug and plug in again, on
// a desktop that maps its touches as `mapping` says (`--demo-mapping`; none: onto the primary
// monitor, upright). Only a simulated controller has a finger for the mouse to place.
std::unique_ptr<DeviceEnvironment> MakeDemoEnvironment(
    std::unique_ptr<DemoDevices> devices = std::make_unique<DemoDevices>(),
    std::optional<TouchScreenMapping> mapping = std::nullopt);
// The controllers attached to this machine.
std::unique_ptr<DeviceEnvironment> MakeSystemEnvironment();
