// The Calibration button around its dialog: right-click emulation off before and back on after,
// then the save and the refresh, whichever way the dialog ended.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "calibration/calibration_ids.h"
#include "calibration/calibration_state.h"
#include "history/setting_history.h"
#include "tests/panel/panel_fixture.h"

namespace {

// Presses the Calibration button of a panel on a simulated controller and compares the frames
// sent, in order, with those the run should send. Start sets the controller's right-click code and
// clears the frames of start-up. Calibrate then clicks, and a timer lets the test act on the
// dialog while that click is still being handled. Injected faults, a missing echo or a failed
// write, show which later steps are skipped and which still happen.
const std::string ENTER = "5A 46 00 00 00 00 00 A0 /8";
const std::string LEAVE = "5A 66 00 00 00 00 00 C0 /8";

CCalibrationDlg* OpenCalibrationDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<CCalibrationDlg*>(widget); dialog && dialog->isVisible()) return dialog;
  return nullptr;
}

class CalibrationButton : public PanelTest {
 protected:
  // Right click on at delay position 1, unless `rightClickCode` says otherwise.
  void Start(std::uint8_t rightClickCode) {
    g_bResultApplied = 0;  // as a first run in the process leaves it
    ControllerDescription description = FullController();
    description.parameters.rightClickCode = rightClickCode;
    StartPanel(description);
    controller_->ClearFrames();
  }

  // Presses Calibration; `onScreen` runs once the calibration screen is up and sampling.
  void Calibrate(std::function<void(CCalibrationDlg&)> onScreen) {
    // Click does not return until the dialog has closed, so the action has to come from a timer
    // that fires inside the dialog's own loop. Ticks do nothing until the dialog is visible and
    // its worker has started.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      CCalibrationDlg* dialog = OpenCalibrationDialog();
      if (!dialog || !dialog->workerStarted() || !onScreen) return;
      // The action is moved out and onScreen emptied before the call, because the action may run
      // the event loop itself, as SaveWhenOffered does with qWait. The timer ticks again meanwhile
      // and would otherwise start the action a second time.
      auto action = std::move(onScreen);
      onScreen = nullptr;
      action(*dialog);
    });
    driver.start(1);
    Click(IDC_CALIBRATION);
  }

  void QueueWorkedExample() {
    for (auto [x, y] : {std::pair{380, 350}, {3650, 360}, {3640, 3690}, {390, 3700}})
      controller_->QueueScript(TouchAt(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), 121));
  }

  // Waits, inside the dialog's loop, until Save can be pressed, then presses it.
  static void SaveWhenOffered(CCalibrationDlg& dialog) {
    QPushButton* save = dialog.GetDlgItem(IDC_SAVE);
    while (!save->isEnabled()) QTest::qWait(1);
    QTest::mouseClick(save, Qt::LeftButton);
  }
};

TEST_F(CalibrationButton, WithRightClickOnSwitchesItOffAndBackAroundASavedRun) {
  Start(DelayCodeFromPosition(1));
  QueueWorkedExample();
  Calibrate(SaveWhenOffered);
  const std::vector<std::string> frames = Frames();
  ASSERT_EQ(frames.size(), 11u);
  EXPECT_EQ(frames[0], Sent(CMD_DISABLE_RIGHT_CLICK));
  EXPECT_EQ(frames[1], QUERY) << "the calibration before the run";
  EXPECT_EQ(frames[2], ENTER);
  EXPECT_EQ(frames[3], LEAVE);
  // Bytes 08 0A read as 0x080A = 2058, the xScale expected in saved() below.
  EXPECT_EQ(frames[4], "5A 53 08 0A 00 B5 00 74 /33");
  EXPECT_EQ(frames[5], "5A 73 07 D9 01 EA 00 98 /33");
  EXPECT_EQ(frames[6], SAVE) << "the dialog's Save";
  EXPECT_EQ(frames[7], LEAVE);
  // The dialog's save came while right click was still off. Switching it back on therefore needs a
  // save of its own afterwards, or saved() would not hold the code.
  EXPECT_EQ(frames[8], Sent(CMD_SET_RIGHT_CLICK, 0, DelayCodeFromPosition(1)));
  EXPECT_EQ(frames[9], SAVE);
  EXPECT_EQ(frames[10], QUERY);
  EXPECT_EQ(controller_->saved().xScale, 2058);
  EXPECT_EQ(controller_->saved().rightClickCode, DelayCodeFromPosition(1));
}

// The block read before the run comes after right click was switched off; from a controller that
// reports its working setting it says off, but the save replaces the setting with right click on.
class SavedRun : public CalibrationButton, public testing::WithParamInterface<QueryReports> {};

TEST_P(SavedRun, KeepsTheSettingItReplaced) {
  // The report kind is part of the folder's name, so the two cases do not share a history. An
  // entry left by a run that stopped early would upset the count of one, hence the removal first.
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) /
      ("calibration-button-history-" + std::to_string(static_cast<int>(GetParam())));
  std::filesystem::remove_all(folder);
  g_bResultApplied = 0;
  ControllerDescription description = FullController();
  description.parameters.rightClickCode = DelayCodeFromPosition(1);
  description.queryReports = GetParam();
  StartPanel(description);
  panel_->SetHistory(SettingHistory(folder));
  QueueWorkedExample();
  Calibrate(SaveWhenOffered);

  // A second SettingHistory reads the folder, so the entry must have reached the disk and not just
  // the panel's own object.
  const auto read = SettingHistory(folder).Read("TC-4070-000123");
  ASSERT_TRUE(std::holds_alternative<std::vector<KeptSetting>>(read)) << std::get<std::string>(read);
  const std::vector<KeptSetting>& kept = std::get<std::vector<KeptSetting>>(read);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.back().block, description.parameters);
  EXPECT_EQ(controller_->saved().xScale, 2058) << "and the result was saved";
  EXPECT_TRUE(recorder_.messages().empty());
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Panel, SavedRun,
                         testing::Values(QueryReports::RetainedSetting, QueryReports::WorkingSetting),
                         [](const testing::TestParamInfo<QueryReports>& info) {
                           return info.param == QueryReports::RetainedSetting ? "Retained" : "Working";
                         });

TEST_F(CalibrationButton, WithRightClickOffOnlySavesAndRefreshesAfterwards) {
  Start(0);
  Calibrate([](CCalibrationDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  // Escape leaves ENTER followed directly by LEAVE, with no calibration values sent, and code 0
  // leaves out both right-click frames.
  EXPECT_EQ(Frames(), (std::vector<std::string>{QUERY, ENTER, LEAVE, SAVE, QUERY}));
}

TEST_F(CalibrationButton, AFailedSwitchOffStartsNoCalibration) {
  Start(DelayCodeFromPosition(1));
  controller_->InjectFault(CMD_DISABLE_RIGHT_CLICK, {FaultKind::NoEcho});
  Calibrate(nullptr);
  // With NoEcho the frame still goes out and is listed. Nothing follows it, not even the query,
  // save or restore.
  EXPECT_EQ(Frames(), (std::vector<std::string>{Sent(CMD_DISABLE_RIGHT_CLICK)}));
  EXPECT_TRUE(recorder_.messages().empty());
}

TEST_F(CalibrationButton, AnUnconfirmedEnterStillRestoresSavesAndRefreshes) {
  Start(DelayCodeFromPosition(1));
  controller_->InjectFault(CMD_ENTER_CALIBRATION, {FaultKind::NoEcho});
  Calibrate(nullptr);
  EXPECT_EQ(Frames(),
            (std::vector<std::string>{Sent(CMD_DISABLE_RIGHT_CLICK), QUERY, ENTER, LEAVE,
                                      Sent(CMD_SET_RIGHT_CLICK, 0, DelayCodeFromPosition(1)), SAVE, QUERY}));
}

TEST_F(CalibrationButton, AFailedRestoreOfRightClickSkipsSaveAndRefresh) {
  Start(DelayCodeFromPosition(1));
  controller_->InjectFault(CMD_SET_RIGHT_CLICK, {FaultKind::WriteFailure});
  Calibrate([](CCalibrationDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  // A failed write leaves no frame, so the set command is missing here, while a frame that merely
  // got no echo is listed. Unlike the failed switch-off, this failure is told to the user.
  EXPECT_EQ(Frames(), (std::vector<std::string>{Sent(CMD_DISABLE_RIGHT_CLICK), QUERY, ENTER, LEAVE}));
  EXPECT_EQ(recorder_.messages(), (std::vector<RecordedMessage>{WRITE_FAILED}));
}

}  // namespace
