#include "calibration/worker.h"

#include "calibration/accuracy.h"
#include "calibration/calibration_ids.h"
#include "calibration/calibration_state.h"
#include "calibration/panel_turn.h"
#include "calibration/solver.h"
#include "i18n/translatable.h"

const char* const OPERATION_FAILED_MESSAGE =
    TACTORA_TRANSLATE_NOOP("Message", "It seems operation failed, Please redo the calibration !");
const char* const OUT_OF_RANGE_MESSAGE =
    TACTORA_TRANSLATE_NOOP("Message", "It seems out of range, Please redo the calibration !");

namespace {

// What a report means for the target being sampled.
enum class Reaction { Nothing, StateChanged, TargetComplete, ReportEmpty };

// One target's hold samples. The held state is shown once per touch, by the first hold report
// after the last sample, so a finger that stays on the target does not repaint for every report.
class TargetSampler {
 public:
  explicit TargetSampler(std::int32_t baseState) : base_(baseState), state_(baseState) {}

  Reaction Take(const TouchSample& sample) {
    if (sample.event == TOUCH_DOWN) return StartOver(base_ + SAMPLING);
    if (sample.event == TOUCH_HOLD) return Hold(sample);
    // A release before the last sample throws the touch away: the user holds the target again.
    if (IsTouchUp(sample.event))
      return gathered() ? Reaction::TargetComplete : StartOver(base_ + AWAITING_TOUCH);
    return sample.empty ? Reaction::ReportEmpty : Reaction::Nothing;
  }

  std::int32_t state() const { return state_; }
  std::uint32_t count() const { return count_; }
  RawPoint Average() const {
    return {static_cast<std::int32_t>(sumX_ / count_), static_cast<std::int32_t>(sumY_ / count_)};
  }
  RawDeviation Deviation() const { return {spread_.deviationX(), spread_.deviationY()}; }

 private:
  bool gathered() const { return count_ >= SAMPLES_PER_TARGET; }

  Reaction StartOver(std::int32_t state) {
    count_ = sumX_ = sumY_ = 0;
    spread_ = {};
    heldPending_ = true;
    state_ = state;
    return Reaction::StateChanged;
  }

  Reaction Hold(const TouchSample& sample) {
    if (!gathered()) {
      // At most 120 16-bit readings: the sums stay below 2^23.
      sumX_ += sample.x;
      sumY_ += sample.y;
      ++count_;
      spread_.Add(sample.x, sample.y);
      return Reaction::Nothing;
    }
    if (!heldPending_) return Reaction::Nothing;
    heldPending_ = false;
    state_ = base_ + AWAITING_RELEASE;
    return Reaction::StateChanged;
  }

  const std::int32_t base_;
  std::int32_t state_;
  std::uint32_t count_ = 0;
  std::uint32_t sumX_ = 0;
  std::uint32_t sumY_ = 0;
  SampleSpread spread_;  // for the check shown with the result; the average is the sums' alone
  bool heldPending_ = true;
};

struct Run {
  CalibrationDialogHost& dialog;
  CalibrationPanel& panel;
  bool swapXY;
  int panelTurn;
  bool sendsSwap;
};

bool Running() { return g_bCalibrationRunning.load() != 0; }

void Publish(Run& run, std::int32_t state) {
  g_nCalibrationState.store(state);
  run.dialog.RequestRepaint();
}

void ShowTransferMessage(Run& run, const std::string& text) {
  const LinkServices& services = run.panel.linkServices();
  if (services.showMessage) services.showMessage(text, MessageIcon::Warning);
}

bool SendCommand(Run& run, const ReportBuffer& request) {
  ReportBuffer reply{};
  return SendRequest(run.panel.linkServices(), run.panel.device(), run.panel.caps(), request, reply);
}

// An empty report means the controller was lost or restarted. False when the run is over: the
// controller is gone, or came back without confirming calibration mode.
bool Rediscover(Run& run) {
  if (!run.panel.FindAndOpenDevice()) {
    g_bConnected.store(0);
    run.panel.ShowNoDevice();
    run.dialog.RunExitHandler();
    return false;
  }
  g_bConnected.store(1);
  if (SendCommand(run, BuildCommandPacket(CMD_ENTER_CALIBRATION))) return true;
  run.dialog.RunExitHandler();
  return false;
}

enum class LoopEnd { Left, RunOver };

// Reads reports until the target is released after its last sample or the connection flag drops.
// Failed reads are retried at once: the controller's reports and the read time-out pace the loop.
LoopEnd SampleUntilReleased(Run& run, TargetSampler& sampler) {
  while (g_bConnected.load()) {
    ReportBuffer report{};
    if (ReadReport(run.panel.device(), report) == DEVICE_TRANSFER_OK) {
      switch (sampler.Take(DecodeTouchSample(report))) {
        case Reaction::Nothing:
          break;
        case Reaction::StateChanged:
          Publish(run, sampler.state());
          break;
        case Reaction::TargetComplete:
          return LoopEnd::Left;
        case Reaction::ReportEmpty:
          if (!Rediscover(run)) return LoopEnd::RunOver;
          break;
      }
    }
    if (!Running()) return LoopEnd::RunOver;
  }
  return LoopEnd::Left;
}

// False when the run ends here. A connection lost mid-target still completes the target with the
// samples gathered so far, however few.
bool SampleTarget(Run& run, std::int32_t baseState, RawPoint& point, RawDeviation& deviation) {
  TargetSampler sampler(baseState);
  if (!Running()) return false;
  if (SampleUntilReleased(run, sampler) == LoopEnd::RunOver) return false;
  if (!Running() || sampler.count() == 0) return false;
  point = sampler.Average();
  deviation = sampler.Deviation();
  Publish(run, baseState + STATES_PER_TARGET);
  return true;
}

// Written and read as two transfers, without the echo test: the reply's content does not matter,
// only that the controller is out of calibration mode before the result is applied.
void LeaveCalibrationMode(Run& run) {
  const ReportBuffer request = BuildCommandPacket(CMD_LEAVE_CALIBRATION);
  const std::uint16_t length =
      CommandWriteLength(CMD_LEAVE_CALIBRATION, run.panel.caps().outputReportByteLength);
  const std::uint8_t written = WriteReport(run.panel.device(), request.data(), length);
  if (written != DEVICE_TRANSFER_OK) return ShowTransferMessage(run, WriteFailureMessage(written));
  run.panel.linkServices().clock->SleepFor(TRANSACTION_PAUSE);
  ReportBuffer reply{};
  const std::uint8_t read = ReadReport(run.panel.device(), reply);
  if (read != DEVICE_TRANSFER_OK) ShowTransferMessage(run, ReadFailureMessage(read));
}

int RejectSolve(Run& run, const char* message) {
  // Off the device while the box waits for the user, who may never come.
  g_bWorkerOnDevice.store(0);
  run.dialog.ShowMessageBox(message);
  run.dialog.StartTimer(TIMER_CLOSE_AFTER_FAILURE, CLOSE_AFTER_FAILURE_PERIOD);
  return CALIBRATION_WORKER_REJECTED;
}

// From state 12 on the run no longer looks at the running flag: it always ends here.
int FinishRun(Run& run) {
  run.dialog.EnableButton(IDCANCEL);
  LeaveCalibrationMode(run);
  switch (SolveCalibration(TargetsInPanelOrder(g_ptTargetRaw, run.panelTurn), run.swapXY, g_newCalibration.x,
                           g_newCalibration.y)) {
    case CALIBRATION_OPERATION_FAILED:
      return RejectSolve(run, OPERATION_FAILED_MESSAGE);
    case CALIBRATION_OUT_OF_RANGE:
      return RejectSolve(run, OUT_OF_RANGE_MESSAGE);
    case CALIBRATION_SOLVED:
      break;
  }
  // Set before anything is sent, so an Exit at any moment from here on restores the old values.
  g_bResultApplied.store(1);
  // A failed frame has shown its message; the user still decides between Save and the countdown.
  if (run.sendsSwap) SendCommand(run, BuildSwapPacket(run.swapXY));
  SendCommand(run, BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, g_newCalibration.x));
  SendCommand(run, BuildAxisCalibrationPacket(CMD_SET_Y_CALIBRATION, g_newCalibration.y));
  run.dialog.EnableButton(IDC_SAVE);
  run.dialog.StartTimer(TIMER_COUNTDOWN, COUNTDOWN_PERIOD);
  return CALIBRATION_WORKER_FINISHED;
}

int RunTargetsAndSolve(Run& run) {
  run.dialog.RequestRepaint();
  g_bResultApplied.store(0);
  for (std::size_t target = 0; target < g_ptTargetRaw.size(); ++target) {
    const auto baseState = static_cast<std::int32_t>(target) * STATES_PER_TARGET;
    if (!SampleTarget(run, baseState, g_ptTargetRaw[target], g_targetDeviation[target]))
      return CALIBRATION_WORKER_FINISHED;
  }
  return FinishRun(run);
}

}  // namespace

int CalibrationWorker(CalibrationDialogHost& dialog, CalibrationPanel& panel, bool swapXY, int panelTurn,
                      bool sendsSwap) {
  Run run{dialog, panel, swapXY, panelTurn, sendsSwap};
  g_bWorkerOnDevice.store(1);
  const int result = RunTargetsAndSolve(run);
  g_bWorkerOnDevice.store(0);
  return result;
}
