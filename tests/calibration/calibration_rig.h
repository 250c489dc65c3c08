// One worker run per test, on a thread of its own, with a limit on how long it may take.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/calibration/sim_panel.h"

// Everything one test needs, with the shared state as the dialog leaves it when it starts the
// worker: controller found and in calibration mode, running flag set, state 0.
class CalibrationRig {
 public:
  explicit CalibrationRig(ControllerDescription description = DefaultDescription());

  // An output report length other than 64 and other than 8, so that wrong write lengths show.
  static ControllerDescription DefaultDescription();

  // Runs the worker on a thread of its own and returns its result. A worker still running after
  // a generous real-time limit is stopped through the running flag and the test fails.
  int RunWorker();
  // Starts the worker; Join() returns its result under the same limit.
  void StartWorker();
  int Join();
  // Waits, in real time, until `condition` holds; false if it never did.
  static bool WaitFor(const std::function<bool()>& condition);

  std::vector<std::string> events() const { return log.events(); }
  // The frames the controller received since the worker started, as "5A 53 ... (length)".
  std::vector<std::string> frames() const;

  EventLog log;
  RecordingDialogHost host{log};
  SimPanel panel;

 private:
  std::thread worker_;
  std::mutex resultMutex_;
  std::condition_variable finished_;
  bool done_ = false;
  int result_ = -1;
};

// Events of a run that ends in an applied result, from state 12 on.
std::vector<std::string> AppliedTail();
