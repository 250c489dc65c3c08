// Runs the calibration dialog over the simulated panel and drives it from inside its modal loop.
#pragma once

#include <gtest/gtest.h>

#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "calibration/dialog/calibration_dlg.h"
#include "tests/calibration/sim_panel.h"
#include "tests/support/message_recorder.h"

// Something to do once a condition holds, while the dialog runs.
struct DriverStep {
  std::function<bool()> ready;
  std::function<void()> act;
};

class CalibrationDialogTest : public testing::Test {
 protected:
  CalibrationDialogTest();

  // The controller of most tests: X scale 0x0900 and offset 0x0010, everything else as delivered.
  static ControllerDescription DefaultController();
  // A new panel and dialog over a controller of `description`, found and connected.
  void UseController(const ControllerDescription& description);
  // Runs the dialog to its end, taking `steps` in order as each becomes ready.
  int Run(std::vector<DriverStep> steps);
  std::vector<std::uint8_t> Commands() const { return panel_->controller().commands(); }
  // The commands of every write attempted, also those the controller never received.
  std::vector<std::uint8_t> AttemptedWrites() const;
  // The worked example's four targets, each held for 121 reports.
  void QueueWorkedExample();

  EventLog log_;
  std::unique_ptr<SimPanel> panel_;
  MessageRecorder recorder_;
  std::unique_ptr<CCalibrationDlg> dialog_;
  bool finished_ = false;
};

bool SaveEnabled(CCalibrationDlg& dialog);

// Message boxes that block as the real ones do: each is a real modal QMessageBox running its own
// event loop, dismissed with its OK button once its hold time has passed, as a user would. In place
// of the application's box while it lives.
class HeldMessageBoxes {
 public:
  // Box i stays open holds[i], or a moment when the list is shorter; `onOpen` runs as box i opens.
  HeldMessageBoxes(std::vector<std::chrono::milliseconds> holds, std::function<void(std::size_t)> onOpen);
  ~HeldMessageBoxes();
  HeldMessageBoxes(const HeldMessageBoxes&) = delete;
  HeldMessageBoxes& operator=(const HeldMessageBoxes&) = delete;

  std::vector<std::string> texts() const;
  // Steady-clock nanoseconds at which the last box was dismissed; 0 before any. Any thread.
  std::int64_t lastDismissed() const { return lastDismissed_.load(); }

 private:
  void Show(QWidget* owner, const QString& text);

  std::vector<std::chrono::milliseconds> holds_;
  std::function<void(std::size_t)> onOpen_;
  MessageBoxFunction previous_;
  std::vector<std::string> texts_;
  std::atomic<std::int64_t> lastDismissed_{0};
};

// A dialog that cannot end hangs for good, so nothing in the test's own thread could report it.
// While this lives, a thread of its own watches: once `limit` has passed since the last box was
// dismissed, it fails the test and ends the process.
class EndDeadline {
 public:
  EndDeadline(const HeldMessageBoxes& boxes, std::chrono::milliseconds limit);
  ~EndDeadline();

 private:
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread watcher_;
};
