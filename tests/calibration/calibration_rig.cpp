/*
 * Runs CalibrationWorker on a thread of its own against a simulated panel and brings its result
 * back to the test. The constructor readies the panel; then StartWorker and Join, or RunWorker for
 * both, with WaitFor between them to catch the worker midway.
 */
#include "tests/calibration/calibration_rig.h"

#include <gtest/gtest.h>

#include "calibration/calibration_state.h"

namespace {

// Far beyond what any run here takes; only a worker that never returns reaches it.
constexpr std::chrono::seconds WORKER_LIMIT{60};

}  // namespace

ControllerDescription CalibrationRig::DefaultDescription() {
  ControllerDescription description;
  description.outputReportLength = 33;
  return description;
}

CalibrationRig::CalibrationRig(ControllerDescription description) : panel(log, std::move(description)) {
  EXPECT_TRUE(panel.PrepareRun()) << "the simulated controller did not enter calibration mode";
  // The flag is global, so a value left by an earlier test would otherwise show in this run.
  g_bResultApplied.store(0);
}

void CalibrationRig::StartWorker() {
  // The swap setting is taken as the run starts, as the dialog takes it.
  worker_ = std::thread([this, swapXY = panel.swapXY()] {
    const int result = CalibrationWorker(host, panel, swapXY);
    std::lock_guard<std::mutex> guard(resultMutex_);
    result_ = result;
    done_ = true;
    finished_.notify_all();
  });
}

int CalibrationRig::Join() {
  {
    std::unique_lock<std::mutex> lock(resultMutex_);
    // The predicate catches a worker that finished before Join was called.
    if (!finished_.wait_for(lock, WORKER_LIMIT, [this] { return done_; })) {
      ADD_FAILURE() << "the worker did not return; stopping it through the running flag";
      g_bCalibrationRunning.store(0);
    }
  }
  // The lock must be released by now: the worker takes resultMutex_ to store its result, and
  // joining while holding it would deadlock.
  worker_.join();
  return result_;
}

int CalibrationRig::RunWorker() {
  StartWorker();
  return Join();
}

// Measures real time. A condition that already holds returns true at once; false means the limit
// passed.
bool CalibrationRig::WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + WORKER_LIMIT;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

std::vector<std::string> CalibrationRig::frames() const {
  std::vector<std::string> result;
  for (const FrameRecord& frame : panel.controller().frames())
    result.push_back(frame.Hex8() + " (" + std::to_string(frame.writeLength) + ")");
  return result;
}

// The applied flag turns between the first two writes: 66 still sees 0, 53 and 73 see 1.
std::vector<std::string> AppliedTail() {
  return {"enable 2",           "write 66 applied=0", "write 53 applied=1",
          "write 73 applied=1", "enable 1011",        "timer 2000 every 1000ms"};
}
