// Ended from outside: SIGTERM, SIGINT or SIGHUP, raised in the process as a logout or a service
// manager sends it, ends a calibration as Exit does and then closes the panel.
#include "app/termination.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QTimer>
#include <csignal>

#include "calibration/calibration_ids.h"
#include "calibration/calibration_state.h"
#include "calibration/dialog/calibration_dlg.h"
#include "panel/control_ids.h"
#include "panel/tactora_dlg.h"
#include "sim/controller.h"
#include "sim/fake_clock.h"
#include "sim/sim_backend.h"
#include "tests/support/case_name.h"
#include "tests/support/message_recorder.h"

namespace {

// Right click on; a calibration of its own, so that a new result shows.
ControllerDescription Controller() {
  ControllerDescription description;
  description.parameters = {0x0900, 0x0010, 0, 0, DEFAULT_AXIS_SCALE, 0, 0, TOUCH_MODE_TOUCH_SCREEN, 60};
  return description;
}

struct SignalCase {
  const char* name;
  int signal;
  bool duringCalibration;              // at the save question with a new result applied; else on the panel
  std::vector<std::uint8_t> commands;  // everything the controller receives after the panel's start
};

class TerminationSignal : public testing::TestWithParam<SignalCase> {
 protected:
  TerminationSignal() : controller_(std::make_shared<SimController>(Controller(), clock_)) {
    g_bConnected = 0;
    g_bResultApplied = 0;
    backend_.Add(SimInterface::For(controller_));
    panel_ = std::make_unique<CTactoraDlg>(
        backend_, [] { return true; }, clock_);
  }
  ~TerminationSignal() override { g_bConnected = 0; }

  FakeClock clock_;
  std::shared_ptr<SimController> controller_;
  SimBackend backend_;
  MessageRecorder recorder_;
  std::unique_ptr<CTactoraDlg> panel_;
};

TEST_P(TerminationSignal, EndsACalibrationAsExitDoesThenClosesThePanel) {
  const SignalCase& c = GetParam();
  const ParameterBlock before = controller_->saved();
  const TerminationSignals termination(*panel_);
  for (auto [x, y] : {std::pair{380, 350}, {3650, 360}, {3640, 3690}, {390, 3700}})
    controller_->QueueScript(TouchAt(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), 121));

  bool raised = false;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (raised || !panel_->isVisible()) return;
    if (c.duringCalibration) {
      CCalibrationDlg* dialog = CCalibrationDlg::Running();
      if (!dialog || !dialog->GetDlgItem(IDC_SAVE)->isEnabled()) return;
    }
    raised = true;
    std::raise(c.signal);
  });
  driver.start(1);
  // The Calibration button is pressed from a timer of its own: its handler runs the dialog's loop.
  if (c.duringCalibration)
    QTimer::singleShot(0, panel_.get(), [&] {
      controller_->ClearFrames();
      qobject_cast<QAbstractButton*>(panel_->GetDlgItem(IDC_CALIBRATION))->click();
    });
  else
    QTimer::singleShot(0, panel_.get(), [&] { controller_->ClearFrames(); });
  panel_->DoModal();

  EXPECT_TRUE(raised);
  EXPECT_FALSE(panel_->isVisible());
  EXPECT_EQ(controller_->commands(), c.commands);
  EXPECT_FALSE(controller_->inCalibrationMode());
  const ParameterBlock after = controller_->saved();
  EXPECT_EQ(after.xScale, before.xScale);
  EXPECT_EQ(after.xOffset, before.xOffset);
  EXPECT_EQ(after.yScale, before.yScale);
  EXPECT_EQ(after.yOffset, before.yOffset);
  EXPECT_EQ(after.rightClickCode, before.rightClickCode);
  EXPECT_EQ(controller_->current().xScale, before.xScale);
  EXPECT_TRUE(recorder_.messages().empty());
}

// Right click off, the run with its result applied, the restore, the leave frame, right click back
// on, the panel's save and its refresh.
const std::vector<std::uint8_t> ENDED_AS_EXIT = {
    CMD_DISABLE_RIGHT_CLICK, CMD_QUERY_PARAMETERS,  CMD_ENTER_CALIBRATION, CMD_LEAVE_CALIBRATION,
    CMD_SET_X_CALIBRATION,   CMD_SET_Y_CALIBRATION, CMD_QUERY_PARAMETERS,  CMD_SET_X_CALIBRATION,
    CMD_SET_Y_CALIBRATION,   CMD_LEAVE_CALIBRATION, CMD_SET_RIGHT_CLICK,   CMD_SAVE_PARAMETERS,
    CMD_QUERY_PARAMETERS};

INSTANTIATE_TEST_SUITE_P(App, TerminationSignal,
                         testing::Values(SignalCase{"SigtermAtTheSaveQuestion", SIGTERM, true, ENDED_AS_EXIT},
                                         SignalCase{"SigintAtTheSaveQuestion", SIGINT, true, ENDED_AS_EXIT},
                                         SignalCase{"SighupAtTheSaveQuestion", SIGHUP, true, ENDED_AS_EXIT},
                                         SignalCase{"SigtermOnThePanel", SIGTERM, false, {}}),
                         CaseName());

}  // namespace
