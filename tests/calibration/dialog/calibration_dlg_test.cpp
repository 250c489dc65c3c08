#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "calibration/calibration_ids.h"
#include "calibration/calibration_state.h"
#include "calibration/worker.h"
#include "tests/calibration/dialog/dialog_fixture.h"
#include "tests/support/case_name.h"
#include "ui/ui_thread.h"

namespace {

// The calibration before the run is read, then calibration mode is entered.
const std::vector<std::uint8_t> START = {CMD_QUERY_PARAMETERS, CMD_ENTER_CALIBRATION};
// A run that reaches a result. Calibration mode is left before the new X and Y are sent, so set-X
// and set-Y are frames 3 and 4 wherever frames are picked by index.
const std::vector<std::uint8_t> RUN = {CMD_QUERY_PARAMETERS, CMD_ENTER_CALIBRATION, CMD_LEAVE_CALIBRATION,
                                       CMD_SET_X_CALIBRATION, CMD_SET_Y_CALIBRATION};
// What a discarded result adds: the parameters are queried again, then the old X and Y are
// written. After RUN these are frames 5, 6 and 7.
const std::vector<std::uint8_t> RESTORE = {CMD_QUERY_PARAMETERS, CMD_SET_X_CALIBRATION,
                                           CMD_SET_Y_CALIBRATION};

// Concatenates the parts in order and keeps repeats, since a command sent twice has to be expected
// twice. A part may be a named sequence or a braced list of commands.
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
  // The scale travels high byte first: 08 0A is 0x080A, the 2058 checked below as xScale. The last
  // byte is the low byte of the sum of the seven before it, here 0x174, so 74.
  EXPECT_EQ(frames[3].Hex8(), "5A 53 08 0A 00 B5 00 74");
  // In the Y frame 01 EA is 490, the yOffset checked below, and the first seven bytes add up to
  // 0x298, so 98.
  EXPECT_EQ(frames[4].Hex8(), "5A 73 07 D9 01 EA 00 98");
  EXPECT_EQ(panel_->controller().saved().xScale, 2058);
  EXPECT_EQ(panel_->controller().saved().yOffset, 490);
}

TEST_F(CalibrationDialogTest, ExitPutsBackTheOldCalibration) {
  QueueWorkedExample();
  Run({{[&] { return SaveEnabled(*dialog_); },
        [&] { QTest::mouseClick(dialog_->GetDlgItem(IDCANCEL), Qt::LeftButton); }}});
  EXPECT_EQ(Commands(), Join({RUN, RESTORE, {CMD_LEAVE_CALIBRATION}}));
  const auto frames = panel_->controller().frames();
  // 0x0900 and 0x0010 are the X scale and offset the controller held before the run, so the frame
  // is built from them and not from the solved values.
  const ReportBuffer original = BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, {0x0900, 0x0010, 0});
  EXPECT_EQ(frames[6].Hex8(), (FrameRecord{{original.begin(), original.end()}, 64}.Hex8()));
  EXPECT_EQ(panel_->controller().current().xScale, 0x0900);
}

TEST_F(CalibrationDialogTest, TheCountdownRunsOutAndDiscardsTheResult) {
  // A copy taken before the run, so that the comparison at the end does not follow changes the run
  // makes.
  const ParameterBlock before = panel_->controller().saved();
  QueueWorkedExample();
  std::vector<int> shown;
  Run({{[&] { return SaveEnabled(*dialog_); },
        [&] {
          // Sixteen ticks: 14 down to 0 are shown, the one that takes it below 0 discards.
          for (int tick = 0; tick < 16; ++tick) {
            // Recorded before the tick, so the sixteen entries run from 15 to 0 and the final -1
            // is seen only in g_nCountdown itself.
            shown.push_back(g_nCountdown);
            dialog_->OnTimer(TIMER_COUNTDOWN);
          }
        }}});
  EXPECT_EQ(shown.front(), 15);
  EXPECT_EQ(shown.back(), 0);
  EXPECT_EQ(g_nCountdown, -1);
  EXPECT_EQ(Commands(), Join({RUN, RESTORE, {CMD_LEAVE_CALIBRATION}}));
  // The saved block must be untouched because no save command went out; the current one matches
  // again only because RESTORE undid the applied result.
  const ParameterBlock after = panel_->controller().saved();
  EXPECT_EQ(after.xScale, before.xScale);
  EXPECT_EQ(after.xOffset, before.xOffset);
  EXPECT_EQ(panel_->controller().current().xScale, before.xScale);
}

// In state 1 the first target is touched but no result exists yet. Nothing was overwritten, so
// leaving calibration mode is enough and RESTORE must not appear.
TEST_F(CalibrationDialogTest, EscapeWhileSamplingLeavesWithoutRestore) {
  panel_->controller().QueueScript(
      Concat({Reports({TouchReport(TOUCH_DOWN, 100, 100)}), Holds(100, 100, 5)}));
  Run({{[] { return g_nCalibrationState == 1; }, [&] { QTest::keyClick(dialog_.get(), Qt::Key_Escape); }}});
  EXPECT_FALSE(dialog_->GetDlgItem(IDCANCEL)->isEnabled());
  EXPECT_EQ(Commands(), Join({START, {CMD_LEAVE_CALIBRATION}}));
}

// The worker starts only after the enter frame has been echoed. Without the echo the run ends
// before that, yet a leave frame is still sent in case the controller did change mode.
TEST_F(CalibrationDialogTest, AnEnterFrameWithoutEchoNeverShowsTheDialog) {
  panel_->controller().InjectFault(CMD_ENTER_CALIBRATION, {FaultKind::NoEcho});
  Run({});
  EXPECT_FALSE(dialog_->workerStarted());
  EXPECT_EQ(Commands(), Join({START, {CMD_LEAVE_CALIBRATION}}));
  EXPECT_TRUE(recorder_.messages().empty());
  // Searching backwards from position 0 can match only at the start of the event, so the word
  // further inside an event does not count.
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
          // Calling the handler directly makes the watch notice the loss now instead of after its
          // timer period.
          dialog_->OnTimer(TIMER_DEVICE_WATCH);
        }}});
  EXPECT_EQ(g_bResultApplied, 0);
  EXPECT_EQ(Commands(), RUN) << "the leave frame cannot reach an unplugged controller";
}

TEST_F(CalibrationDialogTest, AFailedSolveShowsItsMessageThenCloses) {
  // Every target at the same spot: the orientation test fails.
  for (int k = 0; k < 4; ++k) panel_->controller().QueueScript(TouchAt(2000, 2000, 121));
  Run({});
  // Stops the test here if no box was shown, because the next lines index the first message.
  ASSERT_EQ(recorder_.messages().size(), 1u);
  EXPECT_EQ(recorder_.messages()[0].text, OPERATION_FAILED_MESSAGE);
  EXPECT_EQ(recorder_.messages()[0].icon, MessageIcon::None);
  // The first leave frame ends sampling, as in RUN; the second belongs to closing the dialog. No
  // set-X or set-Y comes between them because there is no solution to send.
  EXPECT_EQ(Commands(), Join({START, {CMD_LEAVE_CALIBRATION, CMD_LEAVE_CALIBRATION}}));
  EXPECT_EQ(g_bResultApplied, 0);
}

TEST_F(CalibrationDialogTest, ExitRightAtTheLastStateWaitsForTheWorkerAndRestoresAfterIt) {
  QueueWorkedExample();
  // State 12 is reached before the result is applied, so the worker may still be about to send
  // set-X and set-Y. A restore sent ahead of those would be overwritten by the new calibration.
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
  // A second exit that was acted on would show up as another RESTORE or leave frame.
  EXPECT_EQ(Commands(), Join({RUN, RESTORE, {CMD_LEAVE_CALIBRATION}}));
}

TEST_F(CalibrationDialogTest, TheFirstPaintStartsExactlyOneWorker) {
  panel_->controller().QueueScript(Reports({TouchReport(TOUCH_DOWN, 100, 100)}));
  Run({{[&] { return dialog_->workerStarted(); },
        [&] {
          // repaint() paints at once, whereas update() could merge both requests into a single
          // paint event and weaken the check.
          dialog_->repaint();
          dialog_->repaint();
        }},
       {[] { return g_nCalibrationState == 1; }, [&] { QTest::keyClick(dialog_.get(), Qt::Key_Escape); }}});
  EXPECT_EQ(Commands(), Join({START, {CMD_LEAVE_CALIBRATION}}));
}

// ---------------------------------------------------------------------------------------------
// Enter: the window system presses the focused button with it, and does nothing else.

enum class Focus { None, Exit, Save };

struct EnterCase {
  const char* name;
  Focus focus;
  std::vector<std::uint8_t> after;  // the frames after the worker's set-Y, to the end
};

class EnterKey : public CalibrationDialogTest, public testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKey, PressesOnlyAnEnabledFocusedButton) {
  const EnterCase& c = GetParam();
  QueueWorkedExample();
  const auto pressEnter = [&] {
    // Null stands for the case without focus. Focus the dialog has given to a child by itself must
    // then be cleared, or Enter would reach that button.
    QWidget* focus =
        c.focus == Focus::None ? nullptr : dialog_->GetDlgItem(c.focus == Focus::Exit ? IDCANCEL : IDC_SAVE);
    if (focus)
      focus->setFocus();
    else if (QWidget* focused = dialog_->focusWidget())
      focused->clearFocus();
    QTest::keyClick(focus ? focus : static_cast<QWidget*>(dialog_.get()), Qt::Key_Return);
  };
  std::vector<DriverStep> steps{{[&] { return SaveEnabled(*dialog_); }, pressEnter}};
  // Nothing focused: the run goes on until the user leaves it another way.
  if (c.focus == Focus::None)
    steps.push_back({[] { return true; }, [&] { QTest::keyClick(dialog_.get(), Qt::Key_Escape); }});
  // The dialog returns Rejected after Save as well, so the return value cannot tell saving from
  // discarding; the frames do.
  EXPECT_EQ(Run(steps), QDialog::Rejected);
  const std::vector<std::uint8_t> commands = Commands();
  // The first set-Y is the worker's own. RESTORE contains another one, which must stay in the part
  // that is compared.
  const auto setY = std::find(commands.begin(), commands.end(), CMD_SET_Y_CALIBRATION);
  ASSERT_NE(setY, commands.end());
  EXPECT_EQ(std::vector<std::uint8_t>(setY + 1, commands.end()), c.after);
}

// Built from RESTORE at start-up, so it has to stay below it: constants like these are initialised
// in the order of their definitions within a file.
const std::vector<std::uint8_t> RESTORED = Join({RESTORE, {CMD_LEAVE_CALIBRATION}});

INSTANTIATE_TEST_SUITE_P(
    CalibrationDialog, EnterKey,
    testing::Values(EnterCase{"NothingFocused", Focus::None, RESTORED},
                    EnterCase{"ExitFocused", Focus::Exit, RESTORED},
                    EnterCase{"SaveFocused", Focus::Save, {CMD_SAVE_PARAMETERS, CMD_LEAVE_CALIBRATION}}),
    CaseName());

// ---------------------------------------------------------------------------------------------
// Discarding puts back the calibration the controller had before the run, whichever setting its
// parameter query reports.

enum class Discard { ExitButton, Countdown };

struct DiscardCase {
  const char* name;
  QueryReports reports;
  Discard discard;
};

class DiscardUnderEachQueryModel : public CalibrationDialogTest,
                                   public testing::WithParamInterface<DiscardCase> {};

TEST_P(DiscardUnderEachQueryModel, PutsBackTheCalibrationOfBeforeTheRun) {
  const DiscardCase& c = GetParam();
  ControllerDescription description = DefaultController();
  description.queryReports = c.reports;
  // Comes before the snapshot and the queued touches, since both must belong to the controller
  // that the run will use.
  UseController(description);
  const ParameterBlock before = panel_->controller().current();
  QueueWorkedExample();
  Run({{[&] { return SaveEnabled(*dialog_); },
        [&] {
          // The return skips the countdown loop. In the other case the loop ticks until the count
          // drops below 0, which takes sixteen ticks from 15.
          if (c.discard == Discard::ExitButton)
            return QTest::mouseClick(dialog_->GetDlgItem(IDCANCEL), Qt::LeftButton);
          while (g_nCountdown >= 0) dialog_->OnTimer(TIMER_COUNTDOWN);
        }}});
  // The last four frames: the query, the old X and Y, the leave frame.
  const std::vector<FrameRecord> frames = panel_->controller().frames();
  // Guards the step back by four from the end. Counting from the end keeps the checks independent
  // of how many frames the run itself sent.
  ASSERT_GE(frames.size(), 4u);
  const auto hex = [](const ReportBuffer& frame) {
    return FrameRecord{{frame.begin(), frame.end()}, 64}.Hex8();
  };
  const auto restore = frames.end() - 4;
  EXPECT_EQ(restore[0].command(), CMD_QUERY_PARAMETERS);
  // X had a scale and offset of its own while Y had the default scale and no offset, so a restore
  // that mixed up the axes would fail here.
  EXPECT_EQ(restore[1].Hex8(), hex(BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, {0x0900, 0x0010, 0})));
  EXPECT_EQ(restore[2].Hex8(),
            hex(BuildAxisCalibrationPacket(CMD_SET_Y_CALIBRATION, {DEFAULT_AXIS_SCALE, 0, 0})));
  EXPECT_EQ(restore[3].command(), CMD_LEAVE_CALIBRATION);
  // What the panel's save after the dialog then commits.
  const ParameterBlock after = panel_->controller().current();
  EXPECT_EQ(after.xScale, before.xScale);
  EXPECT_EQ(after.xOffset, before.xOffset);
  EXPECT_EQ(after.yScale, before.yScale);
  EXPECT_EQ(after.yOffset, before.yOffset);
}

INSTANTIATE_TEST_SUITE_P(
    CalibrationDialog, DiscardUnderEachQueryModel,
    testing::Values(DiscardCase{"RetainedSettingExit", QueryReports::RetainedSetting, Discard::ExitButton},
                    DiscardCase{"RetainedSettingCountdown", QueryReports::RetainedSetting,
                                Discard::Countdown},
                    DiscardCase{"WorkingSettingExit", QueryReports::WorkingSetting, Discard::ExitButton},
                    DiscardCase{"WorkingSettingCountdown", QueryReports::WorkingSetting, Discard::Countdown}),
    CaseName());

TEST_F(CalibrationDialogTest, TheRunSolvesWithTheSwapSettingItStartedWith) {
  QueueWorkedExample();
  const auto token = std::make_shared<int>(0);
  // Atomic because the write hook runs on the worker's thread while the posted call runs on the UI
  // thread.
  std::atomic<bool> asked{false}, rewritten{false};
  panel_->SetBeforeWrite([&](std::uint8_t command) {
    // The exchange is reached only when command and state both match, so earlier writes do not use
    // up the flag. It lets just the first such leave frame through, not the one sent after Save.
    if (command != CMD_LEAVE_CALIBRATION || g_nCalibrationState != CALIBRATION_FINAL_STATE ||
        asked.exchange(true))
      return;
    // After the last target, before the worker solves: a re-plug refresh rewrites the panel's
    // setting on the UI thread.
    PostToUiThread(token, [&] {
      panel_->SetSwapXY(true);
      // Set after the swap change, so the worker, held in the loop below until it sees this flag,
      // goes on to solve with the new panel setting already in place.
      rewritten = true;
    });
    while (!rewritten) std::this_thread::yield();
  });
  Run({{[&] { return SaveEnabled(*dialog_); },
        [&] { QTest::mouseClick(dialog_->GetDlgItem(IDC_SAVE), Qt::LeftButton); }}});
  // Without this the test could pass although the setting was never changed during the run.
  ASSERT_TRUE(rewritten);
  const std::vector<FrameRecord> frames = panel_->controller().frames();
  const auto setX = std::find_if(frames.begin(), frames.end(),
                                 [](const FrameRecord& f) { return f.command() == CMD_SET_X_CALIBRATION; });
  ASSERT_NE(setX, frames.end());
  EXPECT_EQ(setX->Hex8(), "5A 53 08 0A 00 B5 00 74") << "the worked example's X, solved without swapping";
}

}  // namespace

namespace {

// Run once per screen configuration (see CMakeLists): the dialog covers exactly the primary screen.
TEST_F(CalibrationDialogTest, CoversThePrimaryScreenWithTheButtonsOnTheThirdLines) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QRect placed, save, exit;
  Run({{[&] { return dialog_->isVisible(); },
        [&] {
          // Read while the dialog is shown, then closed with Escape; no touches are needed for the
          // layout.
          placed = dialog_->geometry();
          save = dialog_->GetDlgItem(IDC_SAVE)->geometry();
          exit = dialog_->GetDlgItem(IDCANCEL)->geometry();
          QTest::keyClick(dialog_.get(), Qt::Key_Escape);
        }}});
  EXPECT_EQ(placed, screen);
  // For 1920 by 1080 the third lines are at x 640 and 1280. Half of the 90 pixel button width is
  // 45, so Save starts at 595 and Exit at 1235.
  const ScreenRect expectedSave = SaveButtonRect(screen.width(), screen.height());
  const ScreenRect expectedExit = ExitButtonRect(screen.width(), screen.height());
  // A button's geometry is relative to the dialog. It can be compared with screen positions
  // because the dialog fills the screen.
  EXPECT_EQ(save, QRect(expectedSave.left, expectedSave.top, expectedSave.width, expectedSave.height));
  EXPECT_EQ(exit, QRect(expectedExit.left, expectedExit.top, expectedExit.width, expectedExit.height));
  // The targets must be laid out for the same size, or touches would be matched to points other
  // than the ones painted.
  const CalibrationGeometry& g = dialog_->targetGeometry();
  EXPECT_EQ(g.width, screen.width());
  EXPECT_EQ(g.height, screen.height());
}

}  // namespace

namespace {

// A close request from outside (the window manager's close, Alt+F4) ends the run as Exit does, in
// every phase, and the window stays until the run has ended.
struct CloseCase {
  const char* name;
  bool atTheQuestion;
  std::vector<std::uint8_t> commands;
};

class CloseRequest : public CalibrationDialogTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequest, EndsTheRunAsExitDoes) {
  const CloseCase& c = GetParam();
  if (c.atTheQuestion) QueueWorkedExample();
  // The window may go only once the run has ended on the dialog's side: the worker off the device,
  // and a result that was applied put back (the put-back comes last before the leave frame, which
  // follows with the rest of the run's ending).
  bool neverGoneEarly = false;
  std::vector<std::uint8_t> sentAtClose;
  Run({{[&] { return c.atTheQuestion ? SaveEnabled(*dialog_) : g_nCalibrationState == 0; },
        [&] {
          dialog_->close();
          const std::vector<std::uint8_t> sent = Commands();
          sentAtClose = sent;
          const bool putBack = sent.size() >= RESTORE.size() &&
                               std::equal(RESTORE.begin(), RESTORE.end(), sent.end() - RESTORE.size());
          neverGoneEarly = dialog_->isVisible() || (g_bWorkerOnDevice == 0 && (!c.atTheQuestion || putBack));
        }}});
  EXPECT_TRUE(neverGoneEarly) << "the window went before the run had ended; sent by then: "
                              << testing::PrintToString(sentAtClose);
  EXPECT_EQ(Commands(), c.commands);
}

INSTANTIATE_TEST_SUITE_P(
    CalibrationDialog, CloseRequest,
    testing::Values(CloseCase{"WhileSampling", false, Join({START, {CMD_LEAVE_CALIBRATION}})},
                    CloseCase{"AtTheSaveQuestion", true, Join({RUN, RESTORE, {CMD_LEAVE_CALIBRATION}})}),
    CaseName());

// A run nobody touches is left after a minute as Exit leaves it. The ticks are driven by hand, in
// one step, so that no tick of the real timer falls among them; the state is set by hand around
// them as the worker would publish it.
TEST_F(CalibrationDialogTest, ARunNobodyTouchesIsLeftAfterAMinute) {
  std::vector<int> runningAfter;
  Run({{[] { return g_nCalibrationState == 0; },
        [&] {
          // A touch in progress, then a target given up: each restarts the wait.
          g_nCalibrationState = 1;
          dialog_->OnTimer(TIMER_NO_TOUCH);
          g_nCalibrationState = 0;
          dialog_->OnTimer(TIMER_NO_TOUCH);
          for (int second = 1; second <= 60; ++second) {
            dialog_->OnTimer(TIMER_NO_TOUCH);
            runningAfter.push_back(g_bCalibrationRunning);
          }
        }}});
  ASSERT_EQ(runningAfter.size(), 60u);
  EXPECT_EQ(runningAfter[58], 1) << "left before a minute had passed";
  EXPECT_EQ(runningAfter[59], 0) << "not left after a minute";
  EXPECT_EQ(Commands(), Join({START, {CMD_LEAVE_CALIBRATION}}));
}

TEST_F(CalibrationDialogTest, AFingerHeldOnATargetKeepsTheRunGoing) {
  panel_->controller().QueueScript(
      Concat({Reports({TouchReport(TOUCH_DOWN, 100, 100)}), Holds(100, 100, 5)}));
  int running = 0;
  Run({{[] { return g_nCalibrationState == 1; },
        [&] {
          for (int second = 0; second < 120; ++second) dialog_->OnTimer(TIMER_NO_TOUCH);
          running = g_bCalibrationRunning;
          QTest::keyClick(dialog_.get(), Qt::Key_Escape);
        }}});
  EXPECT_EQ(running, 1);
}

}  // namespace
