// Runs the calibration dialog over the simulated panel and drives it from inside its modal loop.
#pragma once

#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <memory>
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

  // Runs the dialog to its end, taking `steps` in order as each becomes ready.
  int Run(std::vector<DriverStep> steps);
  std::vector<std::uint8_t> Commands() const { return panel_->controller().commands(); }
  // The worked example's four targets, each held for 121 reports.
  void QueueWorkedExample();

  EventLog log_;
  std::unique_ptr<SimPanel> panel_;
  MessageRecorder recorder_;
  std::unique_ptr<CCalibrationDlg> dialog_;
  bool finished_ = false;
};

bool SaveEnabled(CCalibrationDlg& dialog);
