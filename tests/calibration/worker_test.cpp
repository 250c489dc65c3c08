/*
 * Runs the calibration worker against a scripted controller and checks what it leaves behind: the
 * event log, the frames sent, the averaged targets and the global state and flags. A test builds a
 * CalibrationRig, queues touch reports, and may add a fault or a hook. It then either runs the
 * worker to its end with RunWorker, or starts it with StartWorker, changes a flag while it
 * samples, and collects the result with Join. The helpers build scripts and expected logs from one
 * worked example, so many cases differ only in how they reach the same frames. The parameterised
 * suites share one check and vary script and expectation.
 */
#include "calibration/worker.h"

#include <gtest/gtest.h>

#include "calibration/calibration_state.h"
#include "tests/calibration/calibration_rig.h"
#include "tests/support/case_name.h"

namespace {

// The worked example: T1 top-left to T4 bottom-left, swap off.
constexpr RawPoint W1{380, 350}, W2{3650, 360}, W3{3640, 3690}, W4{390, 3700};
// The index is the target number minus one, and the order fixes which corner each touch stands
// for, so reordering would change the solve.
const std::array<RawPoint, 4> WORKED_TARGETS{W1, W2, W3, W4};

// The eighth byte is the low byte of the sum of the first seven: 5A + 66 = C0.
const std::string LEAVE_FRAME = "5A 66 00 00 00 00 00 C0 (8)";
// Scale, offset and mirror follow the command byte, high byte first: 08 0A is 2058, 00 B5 is 181,
// mirror 0. The seven bytes sum to 0x174, hence the closing 74.
const std::string WORKED_X_FRAME = "5A 53 08 0A 00 B5 00 74 (33)";
// Scale 07 D9 is 2009, offset 01 EA is 490, mirror 0; the sum 0x298 gives the closing 98.
const std::string WORKED_Y_FRAME = "5A 73 07 D9 01 EA 00 98 (33)";
// Copies the three strings above, so it has to be defined after them: globals of one file are
// initialised in the order they appear. The leave frame comes first because the worker leaves
// calibration mode before it sends either axis.
const std::vector<std::string> WORKED_FRAMES{LEAVE_FRAME, WORKED_X_FRAME, WORKED_Y_FRAME};

// One complete touch: a down report, the holds, then a release, so holds + 2 reports in all. The
// tests that count reads rely on that sum. Coordinates are cut to 16 bits, so a value outside 0 to
// 65535 would wrap silently.
std::vector<ScriptStep> Touch(RawPoint p, int holds) {
  return TouchAt(static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y), holds);
}
// A touch left open, for scripts that must stop, change position or lose the controller before the
// release.
std::vector<ScriptStep> Down(RawPoint p) {
  return Reports({TouchReport(TOUCH_DOWN, static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y))});
}
std::vector<ScriptStep> HoldsAt(RawPoint p, int count) {
  return Holds(static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y), count);
}
std::vector<ScriptStep> Up() { return Reports({TouchReport(TOUCH_UP, 0, 0)}); }

// Takes a zero-based index: 1 queues T2 to T4 behind a first target scripted by the test itself.
std::vector<ScriptStep> WorkedTargetsFrom(int first) {
  std::vector<ScriptStep> steps;
  // 121 holds are the 120 samples that get averaged plus one more, which moves the worker to the
  // target's third state. With 120 that repaint would be missing from the log.
  for (int t = first; t < 4; ++t) steps = Concat({steps, Touch(WORKED_TARGETS[t], 121)});
  return steps;
}

// Each target has three states: 3t while it waits, 3t + 1 once touched, 3t + 2 when held past the
// last sample, with t counted from 0. State 12 follows the fourth target.
std::vector<std::string> Repaints(std::initializer_list<int> states) {
  std::vector<std::string> events;
  for (int state : states) events.push_back("repaint " + std::to_string(state));
  return events;
}

// Takes head by value and appends to the copy, so shared constants such as LATER_TARGET_REPAINTS
// can be passed in and stay unchanged.
std::vector<std::string> Then(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Repaints of targets 2 to 4 held past their last sample.
const std::vector<std::string> LATER_TARGET_REPAINTS = Repaints({3, 4, 5, 6, 7, 8, 9, 10, 11, 12});

// Compares the raw averages the worker stored in the global array; the message counts targets from
// 1, as T1 to T4 do.
void ExpectTargets(const std::array<RawPoint, 4>& expected) {
  for (std::size_t t = 0; t < expected.size(); ++t) {
    EXPECT_EQ(g_ptTargetRaw[t].x, expected[t].x) << "target " << t + 1;
    EXPECT_EQ(g_ptTargetRaw[t].y, expected[t].y) << "target " << t + 1;
  }
}

// ---------------------------------------------------------------------------------------------
// Touch scripts that end in the worked example's result.

struct ScriptCase {
  const char* name;
  std::vector<ScriptStep> firstTarget;           // targets 2 to 4 follow as in the worked example
  // These differ between cases because a release or a second touch sends the worker back to an
  // earlier state of T1.
  std::vector<std::string> firstTargetRepaints;  // up to, not including, state 3
};

class TouchScripts : public testing::TestWithParam<ScriptCase> {};

// However T1 is touched, the run must end with the same averages, frames and parameters. Only the
// repaints before state 3 may differ.
TEST_P(TouchScripts, LeadThroughTheStatesAndApplyTheWorkedResult) {
  const ScriptCase& c = GetParam();
  CalibrationRig rig;
  rig.panel.controller().QueueScript(Concat({c.firstTarget, WorkedTargetsFrom(1)}));

  EXPECT_EQ(rig.RunWorker(), CALIBRATION_WORKER_FINISHED);

  EXPECT_EQ(rig.events(), Then(Then(c.firstTargetRepaints, LATER_TARGET_REPAINTS), AppliedTail()));
  EXPECT_EQ(rig.frames(), WORKED_FRAMES);
  ExpectTargets(WORKED_TARGETS);
  EXPECT_EQ(g_nCalibrationState.load(), 12);
  EXPECT_EQ(g_bResultApplied.load(), 1);
  // Reads back one value per axis, 2058 from the X frame and 490 from the Y frame, to show that
  // both frames took effect in the controller and were not merely sent.
  const ParameterBlock applied = rig.panel.controller().current();
  EXPECT_EQ(applied.xScale, 2058);
  EXPECT_EQ(applied.yOffset, 490);
  EXPECT_FALSE(rig.panel.controller().inCalibrationMode());
}

// T1 reports that are not samples: an ignorable event with data, and event 0 with data.
ReportBuffer NotATouch(std::uint8_t event) { return TouchReport(event, 1000, 1000); }

// The cases turn on the 120th sample. A release after 119 discards them and returns to state 0, so
// the readings at (1000, 1000) leave no trace in the average. A release after exactly 120
// completes the target but skips state 2. A new down report also starts the count over, even with
// no release before it, which is why the log of the touched-again case goes 0, 1, 2, 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Worker, TouchScripts,
    testing::Values(
        ScriptCase{"HeldPastTheLastSample", Touch(W1, 121), Repaints({0, 1, 2})},
        ScriptCase{"HeldLongAfterTheLastSample", Touch(W1, 400), Repaints({0, 1, 2})},
        ScriptCase{"ReleasedRightAfterTheLastSample", Touch(W1, 120), Repaints({0, 1})},
        ScriptCase{"ReleasedAfter119SamplesThenHeldAgain", Concat({Touch({1000, 1000}, 119), Touch(W1, 121)}),
                   Repaints({0, 1, 0, 1, 2})},
        ScriptCase{"TouchedAgainAfterTheLastSample",
                   Concat({Down({1000, 1000}), HoldsAt({1000, 1000}, 121), Touch(W1, 121)}),
                   Repaints({0, 1, 2, 1, 2})},
        ScriptCase{"HoldsWithoutADownAreCounted", Concat({HoldsAt(W1, 121), Up()}), Repaints({0, 2})},
        // 119 samples of (380, 350) and one of (499, 469) average 380.99 and 350.99; the hold after
        // the last sample is not counted.
        ScriptCase{
            "AveragesTruncate",
            Concat({Down(W1), HoldsAt(W1, 119), HoldsAt({499, 469}, 1), HoldsAt({4000, 4000}, 1), Up()}),
            Repaints({0, 1, 2})},
        ScriptCase{"ReportsOfOtherEventsAreIgnored",
                   Concat({Down(W1), HoldsAt(W1, 60), Reports({NotATouch(0x80), NotATouch(0x00)}),
                           HoldsAt(W1, 61), Up()}),
                   Repaints({0, 1, 2})},
        ScriptCase{"EitherReleaseCodeEndsATouch",
                   Concat({Down(W1), HoldsAt(W1, 121), Reports({TouchReport(TOUCH_UP_ALT, 0, 0)})}),
                   Repaints({0, 1, 2})}),
    CaseName());

TEST(Worker, SolvesWithThePanelsSwapSetting) {
  CalibrationRig rig;
  rig.panel.SetSwapXY(true);
  // The worked points with x and y exchanged: (380, 350) becomes (350, 380). Raw x now runs 350,
  // 360, 3690, 3700, so the X frame must carry the scale and offset that Y has in the worked
  // example, 2009 and 490, and Y gets 2058 and 181 with mirror 1.
  rig.panel.controller().QueueScript(Concat(
      {Touch({350, 380}, 121), Touch({360, 3650}, 121), Touch({3690, 3640}, 121), Touch({3700, 390}, 121)}));

  EXPECT_EQ(rig.RunWorker(), CALIBRATION_WORKER_FINISHED);

  // X = (2009, 490, 0), Y = (2058, 181, 1).
  EXPECT_EQ(rig.frames(), (std::vector<std::string>{LEAVE_FRAME, "5A 53 07 D9 01 EA 00 78 (33)",
                                                    "5A 73 08 0A 00 B5 01 95 (33)"}));
}

// ---------------------------------------------------------------------------------------------
// Rediscovery after an empty report.

struct RediscoveryCase {
  const char* name;
  std::vector<ScriptStep> script;
  // Makes the repeated enter command fail; empty where that command succeeds or is never sent.
  std::optional<Fault> enterFault;
  std::vector<std::string> events;
  std::vector<std::string> frames;
  std::int32_t connectedAfter;
};

class Rediscovery : public testing::TestWithParam<RediscoveryCase> {};

// An empty report makes the worker look for the controller again. If it is found, calibration mode
// has to be entered anew before sampling can go on; if that fails, or nothing is found, the run
// ends without a solve and still returns the finished code.
TEST_P(Rediscovery, GoesOnOrEndsTheRun) {
  const RediscoveryCase& c = GetParam();
  CalibrationRig rig;
  // The UI thread has heard of the removal by the time the worker looks for the controller.
  rig.panel.SetBeforeDiscovery([] { g_bConnected.store(0); });
  if (c.enterFault) rig.panel.controller().InjectFault(CMD_ENTER_CALIBRATION, *c.enterFault);
  rig.panel.controller().QueueScript(c.script);

  EXPECT_EQ(rig.RunWorker(), CALIBRATION_WORKER_FINISHED);

  EXPECT_EQ(rig.events(), c.events);
  EXPECT_EQ(rig.frames(), c.frames);
  // The hook cleared this flag just before discovery, so a 1 here means it was set again once the
  // controller was found, even where the enter command then failed.
  EXPECT_EQ(g_bConnected.load(), c.connectedAfter);
  // A run that ends early has sent the enter frame at most, while a completed one has four frames,
  // so more than one frame stands for an applied result.
  EXPECT_EQ(g_bResultApplied.load(), c.frames.size() > 1 ? 1 : 0);
}

const std::string ENTER_FRAME = "5A 46 00 00 00 00 00 A0 (8)";
// One down report and 60 holds, then the restart: T1 is half sampled. No second down report
// follows, so sampling has to resume inside the same touch.
const std::vector<ScriptStep> RESTART_MID_T1 =
    Concat({Down(W1), HoldsAt(W1, 60), {Step(ScriptStep::Kind::PowerCycle)}});

// The frame list holds what got through, while the event log also shows attempts: a failed write
// leaves its "write 46" event but no frame, and a read timeout leaves both. The missing echo ends
// the run without a warning, unlike the two transfer errors. None of the runs that end early sends
// the leave frame.
INSTANTIATE_TEST_SUITE_P(
    Worker, Rediscovery,
    testing::Values(
        // 60 samples before the restart and 61 after make 121: nothing was lost.
        RediscoveryCase{"FoundAgainKeepsTheTargetsProgress",
                        Concat({RESTART_MID_T1, HoldsAt(W1, 61), Up(), WorkedTargetsFrom(1)}),
                        std::nullopt,
                        Then(Then(Repaints({0, 1}), {"discovery: found", "write 46 applied=0", "repaint 2"}),
                             Then(LATER_TARGET_REPAINTS, AppliedTail())),
                        {ENTER_FRAME, LEAVE_FRAME, WORKED_X_FRAME, WORKED_Y_FRAME},
                        1},
        RediscoveryCase{"ControllerGone",
                        Concat({Down(W1), HoldsAt(W1, 30), {Step(ScriptStep::Kind::Unplug)}}),
                        std::nullopt,
                        {"repaint 0", "repaint 1", "discovery: none", "no device", "exit"},
                        {},
                        0},
        RediscoveryCase{"FoundAgainWithoutTheEcho",
                        RESTART_MID_T1,
                        Fault{FaultKind::NoEcho},
                        {"repaint 0", "repaint 1", "discovery: found", "write 46 applied=0", "exit"},
                        {ENTER_FRAME},
                        1},
        RediscoveryCase{"FoundAgainButTheWriteFails",
                        RESTART_MID_T1,
                        Fault{FaultKind::WriteFailure},
                        {"repaint 0", "repaint 1", "discovery: found", "write 46 applied=0",
                         "warning: Can't write to the device. \"DEVICE_TRANSFER_FAILED\"", "exit"},
                        {},
                        1},
        RediscoveryCase{"FoundAgainButNoReply",
                        RESTART_MID_T1,
                        Fault{FaultKind::ReadTimeout},
                        {"repaint 0", "repaint 1", "discovery: found", "write 46 applied=0",
                         "warning: Can't read from the device. \"DEVICE_TRANSFER_TIMEOUT\"", "exit"},
                        {ENTER_FRAME},
                        1}),
    CaseName());

// ---------------------------------------------------------------------------------------------
// The end of a run: leaving calibration mode, the solve, and applying or rejecting the result.

struct EndOfRunCase {
  const char* name;
  std::vector<ScriptStep> script;
  std::optional<std::pair<std::uint8_t, Fault>> fault;
  std::vector<std::string> tail;  // events from state 12 on
  std::vector<std::string> frames;
  int result;
};

// Here all four targets are sampled normally, and the cases differ in what happens after state 12.
class EndOfRun : public testing::TestWithParam<EndOfRunCase> {};

TEST_P(EndOfRun, LeavesSolvesAndAppliesOrRejects) {
  const EndOfRunCase& c = GetParam();
  CalibrationRig rig;
  g_bResultApplied.store(1);  // left over from an earlier run: the worker clears it first
  // The fault is tied to one command code, so the other commands of the same run still go through.
  if (c.fault) rig.panel.controller().InjectFault(c.fault->first, c.fault->second);
  rig.panel.controller().QueueScript(c.script);

  EXPECT_EQ(rig.RunWorker(), c.result);

  EXPECT_EQ(rig.events(), Then(Repaints({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), c.tail));
  EXPECT_EQ(rig.frames(), c.frames);
  // For the rejected cases the 0 has to come from the worker, because the flag was set to 1 before
  // the start.
  EXPECT_EQ(g_bResultApplied.load(), c.result == CALIBRATION_WORKER_FINISHED ? 1 : 0);
}

std::vector<ScriptStep> TargetsAt(std::array<RawPoint, 4> targets) {
  return Concat(
      {Touch(targets[0], 121), Touch(targets[1], 121), Touch(targets[2], 121), Touch(targets[3], 121)});
}

// Calibration mode is left before the verdict on the solve, so even a rejected run sends this one
// frame.
const std::vector<std::string> REJECTED_FRAMES{LEAVE_FRAME};
const std::string OPERATION_FAILED_BOX = std::string("box: ") + OPERATION_FAILED_MESSAGE;
const std::string OUT_OF_RANGE_BOX = std::string("box: ") + OUT_OF_RANGE_MESSAGE;

// A failed leave command or X write costs a warning and its own frame, and the run carries on to
// the next step with the finished code. The result counts as applied before the X frame goes out,
// as "write 53 applied=1" shows even when that write fails. A rejected solve shows a message box
// instead, sends no axis frame and starts timer 3000 rather than 2000.
INSTANTIATE_TEST_SUITE_P(
    Worker, EndOfRun,
    testing::Values(
        EndOfRunCase{"Applied", TargetsAt(WORKED_TARGETS), std::nullopt, AppliedTail(), WORKED_FRAMES,
                     CALIBRATION_WORKER_FINISHED},
        EndOfRunCase{"LeaveWriteFailsAndIsNotRead",
                     TargetsAt(WORKED_TARGETS),
                     std::pair{CMD_LEAVE_CALIBRATION, Fault{FaultKind::WriteFailure}},
                     {"enable 2", "write 66 applied=0",
                      "warning: Can't write to the device. \"DEVICE_TRANSFER_FAILED\"", "write 53 applied=1",
                      "write 73 applied=1", "enable 1011", "timer 2000 every 1000ms"},
                     {WORKED_X_FRAME, WORKED_Y_FRAME},
                     CALIBRATION_WORKER_FINISHED},
        EndOfRunCase{"LeaveWriteTimesOut",
                     TargetsAt(WORKED_TARGETS),
                     std::pair{CMD_LEAVE_CALIBRATION, Fault{FaultKind::WriteTimeout}},
                     {"enable 2", "write 66 applied=0",
                      "warning: Can't write to the device. \"DEVICE_TRANSFER_TIMEOUT\"", "write 53 applied=1",
                      "write 73 applied=1", "enable 1011", "timer 2000 every 1000ms"},
                     {WORKED_X_FRAME, WORKED_Y_FRAME},
                     CALIBRATION_WORKER_FINISHED},
        EndOfRunCase{"LeaveReplyNeverComes",
                     TargetsAt(WORKED_TARGETS),
                     std::pair{CMD_LEAVE_CALIBRATION, Fault{FaultKind::ReadTimeout}},
                     {"enable 2", "write 66 applied=0",
                      "warning: Can't read from the device. \"DEVICE_TRANSFER_TIMEOUT\"",
                      "write 53 applied=1", "write 73 applied=1", "enable 1011", "timer 2000 every 1000ms"},
                     WORKED_FRAMES,
                     CALIBRATION_WORKER_FINISHED},
        // The leave reply is not echo-checked: a wrong echo goes unremarked.
        EndOfRunCase{"LeaveReplyWithoutEcho", TargetsAt(WORKED_TARGETS),
                     std::pair{CMD_LEAVE_CALIBRATION, Fault{FaultKind::NoEcho}}, AppliedTail(), WORKED_FRAMES,
                     CALIBRATION_WORKER_FINISHED},
        EndOfRunCase{"SetXFailsAndTheRunGoesOn",
                     TargetsAt(WORKED_TARGETS),
                     std::pair{CMD_SET_X_CALIBRATION, Fault{FaultKind::WriteFailure}},
                     {"enable 2", "write 66 applied=0", "write 53 applied=1",
                      "warning: Can't write to the device. \"DEVICE_TRANSFER_FAILED\"", "write 73 applied=1",
                      "enable 1011", "timer 2000 every 1000ms"},
                     {LEAVE_FRAME, WORKED_Y_FRAME},
                     CALIBRATION_WORKER_FINISHED},
        // Four touches at one point leave every orientation difference at zero.
        EndOfRunCase{"OperationFailed",
                     TargetsAt({RawPoint{2000, 2000}, {2000, 2000}, {2000, 2000}, {2000, 2000}}),
                     std::nullopt,
                     {"enable 2", "write 66 applied=0", OPERATION_FAILED_BOX, "timer 3000 every 100ms"},
                     REJECTED_FRAMES,
                     CALIBRATION_WORKER_REJECTED},
        // A spread this small needs a scale that would carry raw 4095 past the output limit.
        EndOfRunCase{"OutOfRange",
                     TargetsAt({RawPoint{1000, 1000}, {2500, 1000}, {2500, 2500}, {1000, 2500}}),
                     std::nullopt,
                     {"enable 2", "write 66 applied=0", OUT_OF_RANGE_BOX, "timer 3000 every 100ms"},
                     REJECTED_FRAMES,
                     CALIBRATION_WORKER_REJECTED}),
    CaseName());

TEST(Worker, LeaveReplyIsReadAfterTheTransactionPause) {
  CalibrationRig rig;
  rig.panel.controller().QueueScript(TargetsAt(WORKED_TARGETS));

  EXPECT_EQ(rig.RunWorker(), CALIBRATION_WORKER_FINISHED);

  // The replies come at once, so the time between two writes is the pause before each read.
  const std::vector<ObservedBackend::Write> writes = rig.panel.writes();
  // An assertion rather than an expectation, since the lines below index three entries: leave, X
  // and Y.
  ASSERT_EQ(writes.size(), 3u);
  EXPECT_EQ(writes[0].command, CMD_LEAVE_CALIBRATION);
  // Compared for equality, so an extra wait would fail the test just as a missing pause would.
  EXPECT_EQ(writes[1].at - writes[0].at, TRANSACTION_PAUSE);
  EXPECT_EQ(writes[2].at - writes[1].at, TRANSACTION_PAUSE);
}

// The touches span 1500 raw units where the worked example spans 3260 in X (3645 - 385, the
// averaged sides). The scale grows to match: 2058 * 3260 / 1500 is about 4473, which the solve
// rejects.
TEST(Worker, RejectedSolveSendsNoCalibration) {
  CalibrationRig rig;
  // Taken before the run, so the comparison does not depend on what the controller starts with.
  const ParameterBlock before = rig.panel.controller().current();
  rig.panel.controller().QueueScript(
      TargetsAt({RawPoint{1000, 1000}, {2500, 1000}, {2500, 2500}, {1000, 2500}}));

  EXPECT_EQ(rig.RunWorker(), CALIBRATION_WORKER_REJECTED);

  const ParameterBlock after = rig.panel.controller().current();
  EXPECT_EQ(after.xScale, before.xScale);
  EXPECT_EQ(after.yOffset, before.yOffset);
  // What the solve computed is kept in g_newCalibration, accepted or not.
  EXPECT_EQ(g_newCalibration.x.scale, 4473);
  EXPECT_EQ(g_newCalibration.y.offset, -14195);
}

// ---------------------------------------------------------------------------------------------
// Flags changed by the UI thread while the worker samples.

TEST(Worker, RunningFlagClearedMidTargetEndsTheRunWithoutSolving) {
  CalibrationRig rig;
  // Never 120 samples: whenever the flag drops, the worker is still on T1, touched.
  rig.panel.controller().QueueScript(Concat({Down(W1), HoldsAt(W1, 119)}));

  rig.StartWorker();
  // The flag may drop only after the touch has been seen. Cleared earlier, it could end the run at
  // state 0 and repaint 1 would be missing from the log.
  EXPECT_TRUE(CalibrationRig::WaitFor([] { return g_nCalibrationState.load() == 1; }));
  g_bCalibrationRunning.store(0);

  EXPECT_EQ(rig.Join(), CALIBRATION_WORKER_FINISHED);
  EXPECT_EQ(rig.events(), Repaints({0, 1}));
  EXPECT_TRUE(rig.frames().empty());
  EXPECT_EQ(g_nCalibrationState.load(), 1);
  // The run stopped without sending the leave frame, so the controller stays in calibration mode.
  EXPECT_TRUE(rig.panel.controller().inCalibrationMode());
}

TEST(Worker, RunningFlagAlreadyClearEndsTheRunBeforeAnyRead) {
  CalibrationRig rig;
  rig.panel.controller().QueueScript(Touch(W1, 121));
  g_bCalibrationRunning.store(0);

  EXPECT_EQ(rig.RunWorker(), CALIBRATION_WORKER_FINISHED);

  // State 0 is painted before the flag is first looked at, so one repaint appears although no
  // report is read.
  EXPECT_EQ(rig.events(), Repaints({0}));
  EXPECT_EQ(rig.panel.deviceCalls(), 0);
}

TEST(Worker, RunningFlagClearedWithTheReleaseLeavesTheTargetUnfinished) {
  CalibrationRig rig;
  rig.panel.controller().QueueScript(Touch(W1, 121));
  // The down report, 121 holds and the release make read 123 the one that brings the release.
  constexpr int RELEASE_READ = 1 + 121 + 1;
  // Clearing the flag from the hook ties it to an exact read, which a second thread could not do
  // reliably.
  rig.panel.SetOnDeviceTaken([](int calls) {
    if (calls == RELEASE_READ) g_bCalibrationRunning.store(0);
  });

  EXPECT_EQ(rig.RunWorker(), CALIBRATION_WORKER_FINISHED);

  EXPECT_EQ(rig.events(), Repaints({0, 1, 2}));
  // All 120 samples were gathered, yet no average is stored: a finished T1 would hold 380 here.
  EXPECT_EQ(g_ptTargetRaw[0].x, 0);
}

struct LossCase {
  const char* name;
  std::vector<ScriptStep> script;
  int reports;  // the flag drops once the worker has read all of these and waits for the next
  std::vector<std::string> events;
  std::vector<std::string> frames;
  // Zero-based: 1 is T2 and 3 is T4.
  std::size_t partialTarget;
  RawPoint partialAverage;
};

// A lost connection differs from a cleared running flag: the target being sampled is completed
// with the average of the samples so far, where the running flag would leave it unfinished.
class ConnectionLost : public testing::TestWithParam<LossCase> {};

TEST_P(ConnectionLost, CompletesTheTargetWithWhatWasGathered) {
  const LossCase& c = GetParam();
  CalibrationRig rig;
  rig.panel.controller().QueueScript(c.script);

  rig.StartWorker();
  // One call beyond the scripted reports means the worker has dealt with the last of them and is
  // asking for more. Dropping the flag sooner could cut off a sample, and the average for T2 would
  // come out as 3648 instead of 3649.
  EXPECT_TRUE(CalibrationRig::WaitFor([&] { return rig.panel.deviceCalls() > c.reports; }));
  g_bConnected.store(0);

  EXPECT_EQ(rig.Join(), CALIBRATION_WORKER_FINISHED);
  EXPECT_EQ(rig.events(), c.events);
  EXPECT_EQ(rig.frames(), c.frames);
  EXPECT_EQ(g_ptTargetRaw[c.partialTarget].x, c.partialAverage.x);
  EXPECT_EQ(g_ptTargetRaw[c.partialTarget].y, c.partialAverage.y);
}

// 50 samples at x = 3600, 3602, ... 3698 average 3649; 49 would average 3648.
std::vector<ScriptStep> FiftyRisingSamples() {
  std::vector<ScriptStep> steps = Down(W2);
  for (int i = 0; i < 50; ++i)
    steps = Concat({steps, Holds(static_cast<std::uint16_t>(3600 + 2 * i), 360, 1)});
  return steps;
}

// Ten samples alternating around T4 average to it exactly; nine would not.
std::vector<ScriptStep> TenSamplesAroundT4() {
  std::vector<ScriptStep> steps = Down(W4);
  // Nine samples would hold 389 five times and 391 four times: 3509 / 9 truncates to 389, not 390,
  // so a lost last sample shows.
  for (int i = 0; i < 5; ++i) steps = Concat({steps, HoldsAt({389, 3699}, 1), HoldsAt({391, 3701}, 1)});
  return steps;
}

// Each report count is the complete touches plus the open one: 123 + 51 = 174, and 3 * 123 + 11 =
// 380. The third state of the interrupted target, 5 or 11, is absent because no hold came after a
// 120th sample. T4's partial average equals W4 exactly, which is why the worked frames still
// apply.
INSTANTIATE_TEST_SUITE_P(
    Worker, ConnectionLost,
    testing::Values(
        // The next target's loop ends at once with nothing gathered: state 6 stays.
        LossCase{"DuringT2AndStayingLost",
                 Concat({Touch(W1, 121), FiftyRisingSamples()}),
                 123 + 51,
                 Repaints({0, 1, 2, 3, 4, 6}),
                 {},
                 1,
                 RawPoint{3649, 360}},
        // A partial last target still leads into the end of the run.
        LossCase{"DuringT4", Concat({Touch(W1, 121), Touch(W2, 121), Touch(W3, 121), TenSamplesAroundT4()}),
                 3 * 123 + 11, Then(Repaints({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}), AppliedTail()),
                 WORKED_FRAMES, 3, W4}),
    CaseName());

}  // namespace

namespace {

// The spread kept beside each target's average is that of exactly the samples averaged: a touch
// that starts over forgets the readings of the one before.
TEST(Worker, KeepsTheSpreadOfTheReadingsEachTargetAverages) {
  CalibrationRig rig;
  std::vector<ScriptStep> wobbling = Down(W1);
  // An abandoned first touch far away, then 120 holds swinging 50 units either side of W1 in X.
  wobbling = Concat({wobbling, HoldsAt({3000, 3000}, 10), Up(), Down(W1)});
  // 60 pairs make exactly the 120 samples needed, and each pair is centred on W1, so the average
  // stays at 380.
  for (int k = 0; k < 60; ++k)
    wobbling = Concat({wobbling, HoldsAt({W1.x - 50, W1.y}, 1), HoldsAt({W1.x + 50, W1.y}, 1)});
  // This hold is the 121st, so it falls outside the average and the spread and only moves the
  // worker on before the release.
  wobbling = Concat({wobbling, HoldsAt(W1, 1), Up()});
  rig.panel.controller().QueueScript(Concat({wobbling, WorkedTargetsFrom(1)}));

  EXPECT_EQ(rig.RunWorker(), CALIBRATION_WORKER_FINISHED);
  EXPECT_EQ(g_ptTargetRaw[0].x, W1.x);
  // Each of the 120 readings lies 50 from the mean, so the spread is exactly 50. A standard
  // deviation divided by 119 instead of 120 would give about 50.21 and fail.
  EXPECT_DOUBLE_EQ(g_targetDeviation[0].x, 50);
  EXPECT_DOUBLE_EQ(g_targetDeviation[0].y, 0);
  // T2 to T4 are held perfectly still, so a value other than 0 would mean that readings of T1 had
  // carried over.
  for (int k = 1; k < CALIBRATION_TARGETS; ++k)
    EXPECT_DOUBLE_EQ(g_targetDeviation[k].x, 0) << "target " << k + 1;
}

}  // namespace
