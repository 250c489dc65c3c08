// The sampling worker: one calibration run on a thread of its own. It leads the user through the
// four targets, averages their hold samples, follows the controller through a reset or a loss,
// then leaves calibration mode, solves and applies the result. It reaches the panel and its
// dialog only through the two interfaces below; it knows nothing of the window system.
#pragma once

#include <chrono>
#include <string>

#include "device/hid_transport.h"
#include "device/link.h"

// What the worker needs of the main panel (CTactoraDlg implements it).
class CalibrationPanel {
 public:
  virtual ~CalibrationPanel() = default;
  virtual DeviceHandle device() = 0;               // the panel's current m_hDevice, taken afresh for every transfer
  virtual HidCaps caps() = 0;                      // m_caps
  virtual bool swapXY() = 0;                       // m_bSwapXY != 0
  virtual bool FindAndOpenDevice() = 0;            // discovery; called on the worker's own thread
  virtual void ShowNoDevice() = 0;                 // carried out on the UI thread; not awaited
  virtual const LinkServices& linkServices() = 0;  // clock + application message boxes (warning icon)
};

// What the worker asks of its calibration dialog (CCalibrationDlg implements it with queued calls).
class CalibrationDialogHost {
 public:
  virtual ~CalibrationDialogHost() = default;
  virtual void RequestRepaint() = 0;                                           // not awaited
  virtual void EnableButton(int controlId) = 0;                                // ID_CANCEL or IDC_SAVE; not awaited
  virtual void StartTimer(int timerId, std::chrono::milliseconds period) = 0;  // not awaited
  virtual void ShowMessageBox(const std::string& text) = 0;  // owned by the dialog, no icon; blocks until dismissed
  virtual void RunExitHandler() = 0;                         // OnExitCalibration on the UI thread; not awaited
};

// The thread's result codes.
constexpr int CALIBRATION_WORKER_REJECTED = 0;  // the solve was rejected
constexpr int CALIBRATION_WORKER_FINISHED = 1;  // every other end of a run

extern const char* const OPERATION_FAILED_MESSAGE;
extern const char* const OUT_OF_RANGE_MESSAGE;

// The thread procedure: CALIBRATION_WORKER_REJECTED when the solve was rejected,
// CALIBRATION_WORKER_FINISHED otherwise.
int CalibrationWorker(CalibrationDialogHost& dialog, CalibrationPanel& panel);
