// Where the panel's controller comes from and how the panel hears of arrivals and removals: the
// system's HID devices, or the built-in simulated controller of demo mode. The one seam between
// the program and its platform.
#pragma once

#include <memory>

#include "calibration/dialog/calibration_dlg.h"
#include "device/hid_transport.h"
#include "sim/demo.h"

class CTactoraDlg;

class DeviceEnvironment {
 public:
  virtual ~DeviceEnvironment() = default;
  virtual HidBackend& backend() = 0;
  // What discovery calls at its first success; from then on every HID arrival and removal is
  // delivered, not only the general notice that the device tree changed. Any thread.
  virtual bool RegisterForNotifications() = 0;
  // Starts feeding device-change notices to `panel`, on its thread. Called once, before the panel
  // runs; the panel is destroyed before the environment.
  virtual void Attach(CTactoraDlg& panel) = 0;
  // What a press on the calibration screen does to the controller: only a simulated one has a
  // finger to place.
  virtual CCalibrationDlg::FingerHandler calibrationFinger() { return {}; }
};

// The demo's simulated controller, which the panel's window menu can unplug and plug in again.
std::unique_ptr<DeviceEnvironment> MakeDemoEnvironment(
    std::unique_ptr<DemoDevices> devices = std::make_unique<DemoDevices>());
// The controllers attached to this machine.
std::unique_ptr<DeviceEnvironment> MakeSystemEnvironment();
