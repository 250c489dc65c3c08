#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "calibration/calibration_ids.h"
#include "calibration/calibration_state.h"
#include "calibration/worker.h"
#include "tests/calibration/dialog/dialog_fixture.h"

namespace {

const std::vector<std::uint8_t> RUN = {CMD_ENTER_CALIBRATION, CMD_LEAVE_CALIBRATION, CMD_SET_X_CALIBRATION,
                                       CMD_SET_Y_CALIBRATION};
const std::vector<std::uint8_t> RESTORE = {CMD_QUERY_PARAMETERS, CMD_SET_X_CALIBRATION,
                                           CMD_SET_Y_CALIBRATION};

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(CalibrationDialogTest, SaveCommitsTheAppliedResult) {
  QueueWorkedExample();
  Run({{[&] { return SaveEnabled(*dialog_); },
        [&] { QTest::mouseClick(dialog_->GetDlgItem(IDC_SAVE), Qt::LeftButton); }}});
  EXPECT_EQ(Commands(), Join({RUN, {CMD_SAVE_PARAMETERS, CMD_LEAVE_CALIBRATION}}));
  const auto frames = panel_->controller().frames();
  EXPECT_EQ(frames[2].Hex8(), "5A 53 08 0A 00 B5 00 74");
  EXPECT_EQ(frames[3].Hex8(), "5A 73 07 D9 01 EA 00 98");
  EXPECT_EQ(panel_->controller().saved().xScale, 2058);
  EXPECT_EQ(panel_->controller().saved().yOffset, 490);
}

TEST_F(CalibrationDialogTest, ExitPutsBackWhatTheControllerReports) {
  QueueWorkedExample();
  Run({{[&] { return SaveEnabled(*dialog_); },
        [&] { QTest::mouseClick(dialog_->GetDlgItem(IDCANCEL), Qt::LeftButton); }}});
  EXPECT_EQ(Commands(), Join({RUN, RESTORE, {CMD_LEAVE_CALIBRATION}}));
  const auto frames = panel_->controller().frames();
  const ReportBuffer original = BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, {0x0900, 0x0010, 0});
  EXPECT_EQ(frames[5].Hex8(), (FrameRecord{{original.begin(), original.end()}, 64}.Hex8()));
  EXPECT_EQ(panel_->controller().current().xScale, 0x0900);
}

TEST_F(CalibrationDialogTest, TheCountdownRunsOutAndDiscardsTheResult) {
  const ParameterBlock before = panel_->controller().saved();
  QueueWorkedExample();
  std::vector<int> shown;
  Run({{[&] { return SaveEnabled(*dialog_); },
        [&] {
          // Sixteen ticks: 14 down to 0 are shown, the one that takes it below 0 discards.
          for (int tick = 0; tick < 16; ++tick) {
            shown.push_back(g_nCountdown);
            dialog_->OnTimer(TIMER_COUNTDOWN);
          }
        }}});
  EXPECT_EQ(shown.front(), 15);
  EXPECT_EQ(shown.back(), 0);
  EXPECT_EQ(g_nCountdown, -1);
  EXPECT_EQ(Commands(), Join({RUN, RESTORE, {CMD_LEAVE_CALIBRATION}}));
  const ParameterBlock after = panel_->controller().saved();
  EXPECT_EQ(after.xScale, before.xScale);
  EXPECT_EQ(after.xOffset, before.xOffset);
  EXPECT_EQ(panel_->controller().current().xScale, before.xScale);
}

TEST_F(CalibrationDialogTest, EscapeWhileSamplingLeavesWithoutRestore) {
  panel_->controller().QueueScript(
      Concat({Reports({TouchReport(TOUCH_DOWN, 100, 100)}), Holds(100, 100, 5)}));
  Run({{[] { return g_nCalibrationState == 1; }, [&] { QTest::keyClick(dialog_.get(), Qt::Key_Escape); }}});
  EXPECT_FALSE(dialog_->GetDlgItem(IDCANCEL)->isEnabled());
  EXPECT_EQ(Commands(), (std::vector<std::uint8_t>{CMD_ENTER_CALIBRATION, CMD_LEAVE_CALIBRATION}));
}

TEST_F(CalibrationDialogTest, AnEnterFrameWithoutEchoNeverShowsTheDialog) {
  panel_->controller().InjectFault(CMD_ENTER_CALIBRATION, {FaultKind::NoEcho});
  Run({});
  EXPECT_FALSE(dialog_->workerStarted());
  EXPECT_EQ(Commands(), (std::vector<std::uint8_t>{CMD_ENTER_CALIBRATION, CMD_LEAVE_CALIBRATION}));
  EXPECT_TRUE(recorder_.messages().empty());
  for (const std::string& event : log_.events())
    EXPECT_EQ(event.rfind("warning", 0), std::string::npos)
        << "no transfer message for a missing echo: " << event;
}

TEST_F(CalibrationDialogTest, ALostDeviceClosesWithoutRestore) {
  QueueWorkedExample();
  Run({{[&] { return SaveEnabled(*dialog_); },
        [&] {
          panel_->controller().Unplug();
          g_bConnected = 0;  // what the panel's removal notice does
          dialog_->OnTimer(TIMER_DEVICE_WATCH);
        }}});
  EXPECT_EQ(g_bResultApplied, 0);
  EXPECT_EQ(Commands(), RUN) << "the leave frame cannot reach an unplugged controller";
}

TEST_F(CalibrationDialogTest, AFailedSolveShowsItsMessageThenCloses) {
  // Every target at the same spot: the orientation test fails.
  for (int k = 0; k < 4; ++k) panel_->controller().QueueScript(TouchAt(2000, 2000, 121));
  Run({});
  ASSERT_EQ(recorder_.messages().size(), 1u);
  EXPECT_EQ(recorder_.messages()[0].text, OPERATION_FAILED_MESSAGE);
  EXPECT_EQ(recorder_.messages()[0].icon, MessageIcon::None);
  EXPECT_EQ(Commands(),
            (std::vector<std::uint8_t>{CMD_ENTER_CALIBRATION, CMD_LEAVE_CALIBRATION, CMD_LEAVE_CALIBRATION}));
  EXPECT_EQ(g_bResultApplied, 0);
}

TEST_F(CalibrationDialogTest, ExitRightAtTheLastStateWaitsForTheWorkerAndRestoresAfterIt) {
  QueueWorkedExample();
  Run({{[] { return g_nCalibrationState == 12; }, [&] { dialog_->OnExitCalibration(); }}});
  // Whether the click came before or after the result was applied, the restore comes last.
  const auto commands = Commands();
  EXPECT_EQ(commands, Join({RUN, RESTORE, {CMD_LEAVE_CALIBRATION}}));
}

TEST_F(CalibrationDialogTest, ASecondExitIsIgnored) {
  QueueWorkedExample();
  Run({{[&] { return SaveEnabled(*dialog_); },
        [&] {
          dialog_->OnExitCalibration();
          dialog_->OnExitCalibration();
        }}});
  EXPECT_EQ(Commands(), Join({RUN, RESTORE, {CMD_LEAVE_CALIBRATION}}));
}

TEST_F(CalibrationDialogTest, TheFirstPaintStartsExactlyOneWorker) {
  panel_->controller().QueueScript(Reports({TouchReport(TOUCH_DOWN, 100, 100)}));
  Run({{[&] { return dialog_->workerStarted(); },
        [&] {
          dialog_->repaint();
          dialog_->repaint();
        }},
       {[] { return g_nCalibrationState == 1; }, [&] { QTest::keyClick(dialog_.get(), Qt::Key_Escape); }}});
  EXPECT_EQ(Commands(), (std::vector<std::uint8_t>{CMD_ENTER_CALIBRATION, CMD_LEAVE_CALIBRATION}));
}

}  // namespace

namespace {

// Run once per screen configuration (see CMakeLists): the dialog covers exactly the primary screen.
TEST_F(CalibrationDialogTest, CoversThePrimaryScreenWithTheButtonsOnTheThirdLines) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QRect placed, save, exit;
  Run({{[&] { return dialog_->isVisible(); },
        [&] {
          placed = dialog_->geometry();
          save = dialog_->GetDlgItem(IDC_SAVE)->geometry();
          exit = dialog_->GetDlgItem(IDCANCEL)->geometry();
          QTest::keyClick(dialog_.get(), Qt::Key_Escape);
        }}});
  EXPECT_EQ(placed, screen);
  const ScreenRect expectedSave = SaveButtonRect(screen.width(), screen.height());
  const ScreenRect expectedExit = ExitButtonRect(screen.width(), screen.height());
  EXPECT_EQ(save, QRect(expectedSave.left, expectedSave.top, expectedSave.width, expectedSave.height));
  EXPECT_EQ(exit, QRect(expectedExit.left, expectedExit.top, expectedExit.width, expectedExit.height));
  const CalibrationGeometry& g = dialog_->targetGeometry();
  EXPECT_EQ(g.width, screen.width());
  EXPECT_EQ(g.height, screen.height());
}

}  // namespace
