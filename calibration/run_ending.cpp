/*
 * Keeps the closing steps a calibration run owes and sends each at most once, whether the run or
 * the end of the process gets to it first. A process-wide pointer leads EndCalibrationNow to the
 * current ending, whose progress table tells what remains. Where both locks are needed, the
 * pointer's is taken before the ending's own.
 */
#include "calibration/run_ending.h"

#include <thread>

#include "calibration/calibration_state.h"

namespace {

// The current run's ending; the lock keeps it alive while the end of the process completes it.
std::recursive_mutex g_currentMutex;
RunEnding* g_current = nullptr;

std::size_t Index(EndingStep step) { return static_cast<std::size_t>(step); }

void WaitForWorkerOffDevice() {
  const auto deadline = std::chrono::steady_clock::now() + WORKER_STOP_WAIT;
  while (g_bWorkerOnDevice.load() != 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

RunEnding::~RunEnding() {
  const std::lock_guard<std::recursive_mutex> lock(g_currentMutex);
  // An older ending destroyed after a newer one became current must leave the newer one's pointer
  // alone.
  if (g_current == this) g_current = nullptr;
}

void RunEnding::MakeCurrent() {
  const std::lock_guard<std::recursive_mutex> lock(g_currentMutex);
  g_current = this;
}

void RunEnding::Set(EndingStep step, Send send) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  sends_[Index(step)] = std::move(send);
}

bool RunEnding::Run(EndingStep step) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  Progress& progress = progress_[Index(step)];
  // Sending also returns true: a nested call on the sending thread passes the recursive lock,
  // skips this step and can go on to the later ones.
  if (progress != Progress::Owed) return true;
  progress = Progress::Sending;
  const bool goOn = !sends_[Index(step)] || sends_[Index(step)]();
  progress = Progress::Done;
  // Relies on the enum order being the sending order: when RightClick (2) fails, Save (3) is
  // dropped.
  if (!goOn)
    for (std::size_t later = Index(step) + 1; later < STEPS; ++later)
      if (progress_[later] == Progress::Owed) progress_[later] = Progress::Done;
  return goOn;
}

void RunEnding::Drop(EndingStep step) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  Progress& progress = progress_[Index(step)];
  if (progress == Progress::Owed) progress = Progress::Done;
}

void RunEnding::RunOwed() {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  for (EndingStep step : {EndingStep::Restore, EndingStep::Leave, EndingStep::RightClick, EndingStep::Save})
    if (!Run(step)) return;
}

void EndCalibrationNow() {
  const std::lock_guard<std::recursive_mutex> lock(g_currentMutex);
  if (!g_current) return;
  // Cleared before the wait, or a worker still sampling could hold the device until the deadline,
  // after which the steps are sent regardless.
  g_bCalibrationRunning = 0;
  WaitForWorkerOffDevice();
  g_current->RunOwed();
}

bool CalibrationUnderWay() {
  const std::lock_guard<std::recursive_mutex> lock(g_currentMutex);
  return g_current != nullptr;
}
