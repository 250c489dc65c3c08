// What a calibration asks of the desktop it runs on: which monitors there are and where the
// desktop puts the controller's touches, the fixes it may make before a run when the user accepts
// them, and what a press on the calibration screen does (the demo's finger). The program's start-up
// provides it, from the real desktop or from demo mode's model of one.
#pragma once

#include <string>

#include "calibration/dialog/calibration_dlg.h"
#include "calibration/dialog/monitor_choice.h"

class CalibrationDesktop {
 public:
  virtual ~CalibrationDesktop() = default;
  // Read afresh before every run: monitors come and go, and the user may have changed the mapping.
  virtual DesktopView Read() = 0;
  // Puts the controller's touches onto `monitor`; false when that could not be done.
  virtual bool MapTo(const Monitor& monitor) = 0;
  // What makes a mapping that MapTo made outlast the session: where it goes and what goes there,
  // for the user to install. Empty when the mapping lasts by itself or nothing can make it last.
  virtual std::string LastingMapping(const Monitor& monitor) = 0;
  // Resets the desktop's own calibration of the touches; false when that could not be done.
  virtual bool ResetCalibrationOnTop() = 0;
  // What a press on the calibration screen, which covers `touch`, does: none for a real panel,
  // where a press is where it lands.
  virtual CCalibrationDlg::FingerHandler FingerOn(const Monitor& touch) = 0;
};
