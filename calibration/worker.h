// The sampling worker: one calibration run on a thread of its own. It leads the user through the
// four targets, averages their hold samples, follows the controller through a reset or a loss,
// then leaves calibration mode, solves and applies the result. It reaches the panel and its
// dialog only through the two interfaces below; it knows nothing of the window system.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "device/hid_transport.h"
#include "device/link.h"

// What the worker needs of the main panel (CTactoraDlg implements it).
class CalibrationPanel {
 public:
  virtual ~CalibrationPanel() = default;
  // The panel's current device handle, taken afresh for every transfer: a rediscovery may have
  // replaced it.
  virtual DeviceHandle device() = 0;
  // The capabilities of the collection that handle opened: its output report length is the write
  // length of most requests.
  virtual HidCaps caps() = 0;
  // m_bSwapXY != 0. Read once per run, on the panel's thread, before the worker starts: a refresh
  // after a re-plug may rewrite it while the run goes on.
  virtual bool swapXY() = 0;
  // Discovery, called on the worker's own thread, which needs its result at once.
  virtual bool FindAndOpenDevice() = 0;
  // Carried out on the UI thread; not awaited.
  virtual void ShowNoDevice() = 0;
  // The clock, and the application message boxes (warning icon) for transfer failures.
  virtual const LinkServices& linkServices() = 0;
  // Called on the UI thread just before Save commits the applied result, with the block the
  // controller reported before the run: the setting the save replaces, which the panel keeps so
  // that the save can be undone. A panel that keeps nothing leaves it.
  virtual void BeforeSavingResult(const std::optional<ParameterBlock>& before) { static_cast<void>(before); }
};

// What the worker asks of its calibration dialog (CCalibrationDlg implements it with queued calls).
// Nothing here is awaited except the message box.
class CalibrationDialogHost {
 public:
  virtual ~CalibrationDialogHost() = default;
  virtual void RequestRepaint() = 0;
  // IDCANCEL or IDC_SAVE.
  virtual void EnableButton(int controlId) = 0;
  virtual void StartTimer(int timerId, std::chrono::milliseconds period) = 0;
  // Owned by the dialog, without an icon; blocks the worker until the user dismisses it.
  virtual void ShowMessageBox(const std::string& text) = 0;
  // OnExitCalibration, on the UI thread.
  virtual void RunExitHandler() = 0;
};

// The thread's result codes.
constexpr int CALIBRATION_WORKER_REJECTED = 0;  // the solve was rejected
constexpr int CALIBRATION_WORKER_FINISHED = 1;  // every other end of a run

extern const char* const OPERATION_FAILED_MESSAGE;
extern const char* const OUT_OF_RANGE_MESSAGE;

// The thread procedure: CALIBRATION_WORKER_REJECTED when the solve was rejected,
// CALIBRATION_WORKER_FINISHED otherwise. `swapXY` is the swap setting the run solves with: the
// panel's as the run started, or its opposite where the solve takes up a quarter turn of the
// monitor, and then `sendsSwap`: the swap setting goes to the controller with the result.
// `panelTurn` is the turn the desktop gives the controller's output with its monitor
// (panel_turn.h), by which the targets are turned back before the solve.
int CalibrationWorker(CalibrationDialogHost& dialog, CalibrationPanel& panel, bool swapXY, int panelTurn = 0,
                      bool sendsSwap = false);
