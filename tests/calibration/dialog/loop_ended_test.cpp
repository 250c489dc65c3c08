// QCoreApplication::exit, called from anywhere, ends every event loop of the thread, the dialog's
// own among them, and no new one can run after it. The run must still end as Exit ends it: the
// calibration of before put back, then the leave frame. A program of its own, with one test:
// nothing modal can run in a process after this.
#include <QCoreApplication>

#include "calibration/calibration_state.h"
#include "tests/calibration/dialog/dialog_fixture.h"

namespace {

TEST_F(CalibrationDialogTest, ALoopEndedFromOutsideStillEndsTheRunAsExitDoes) {
  QueueWorkedExample();
  Run({{[&] { return SaveEnabled(*dialog_); }, [] { QCoreApplication::exit(0); }}});
  EXPECT_EQ(Commands(),
            (std::vector<std::uint8_t>{CMD_QUERY_PARAMETERS, CMD_ENTER_CALIBRATION, CMD_LEAVE_CALIBRATION,
                                       CMD_SET_X_CALIBRATION, CMD_SET_Y_CALIBRATION, CMD_QUERY_PARAMETERS,
                                       CMD_SET_X_CALIBRATION, CMD_SET_Y_CALIBRATION, CMD_LEAVE_CALIBRATION}));
  EXPECT_EQ(panel_->controller().current().xScale, 0x0900) << "the old calibration is not back";
  EXPECT_GT(g_nCountdown, 0) << "the countdown ended the run, not the end of the loop";
}

}  // namespace
