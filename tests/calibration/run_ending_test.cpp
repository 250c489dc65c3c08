// A run's ending: each step sent once whoever asks for it, in order, stopped by a failed right
// click, and completed from another thread once the worker is off the device.
#include "calibration/run_ending.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "calibration/calibration_state.h"

namespace {

constexpr EndingStep ALL_STEPS[] = {EndingStep::Restore, EndingStep::Leave, EndingStep::RightClick,
                                    EndingStep::Save};

// Records the order in which steps were sent.
struct EndingRecorder {
  std::vector<std::string> sent;
  void SetAll(RunEnding& ending, bool rightClickSucceeds = true) {
    const char* names[] = {"restore", "leave", "right click", "save"};
    for (std::size_t i = 0; i < 4; ++i)
      ending.Set(ALL_STEPS[i], [this, name = names[i], i, rightClickSucceeds] {
        sent.emplace_back(name);
        return i != 2 || rightClickSucceeds;
      });
  }
};

using Sent = std::vector<std::string>;

TEST(RunEnding, SendsEachStepOnceWhoeverAsks) {
  RunEnding ending;
  EndingRecorder recorder;
  recorder.SetAll(ending);
  ending.Run(EndingStep::Restore);
  ending.Run(EndingStep::Restore);
  ending.Run(EndingStep::Leave);
  ending.RunOwed();
  ending.Run(EndingStep::Save);
  EXPECT_EQ(recorder.sent, (Sent{"restore", "leave", "right click", "save"}));
}

TEST(RunEnding, ADroppedStepIsNeverSent) {
  RunEnding ending;
  EndingRecorder recorder;
  recorder.SetAll(ending);
  ending.Drop(EndingStep::Restore);
  ending.RunOwed();
  ending.Run(EndingStep::Restore);
  EXPECT_EQ(recorder.sent, (Sent{"leave", "right click", "save"}));
}

TEST(RunEnding, AFailedRightClickLeavesTheSettingUnsaved) {
  RunEnding ending;
  EndingRecorder recorder;
  recorder.SetAll(ending, /*rightClickSucceeds=*/false);
  EXPECT_FALSE(ending.Run(EndingStep::RightClick));
  ending.RunOwed();
  EXPECT_TRUE(ending.Run(EndingStep::Save));
  EXPECT_EQ(recorder.sent, (Sent{"right click", "restore", "leave"}));
}

// The end of the process seen inside a step (from the event loop of its failure message) sends the
// steps after it, never the one under way again.
TEST(RunEnding, AnEndSeenWithinAStepLeavesThatStepToFinish) {
  RunEnding ending;
  EndingRecorder recorder;
  recorder.SetAll(ending);
  ending.Set(EndingStep::Leave, [&] {
    recorder.sent.emplace_back("leave");
    ending.RunOwed();
    return true;
  });
  ending.Run(EndingStep::Restore);
  ending.Run(EndingStep::Leave);
  ending.RunOwed();
  EXPECT_EQ(recorder.sent, (Sent{"restore", "leave", "right click", "save"}));
}

TEST(EndCalibrationNow, DoesNothingWithoutARun) {
  EndingRecorder recorder;
  {
    RunEnding ending;
    recorder.SetAll(ending);
    ending.MakeCurrent();
  }
  EXPECT_FALSE(CalibrationUnderWay());
  EndCalibrationNow();
  EXPECT_TRUE(recorder.sent.empty());
}

// The worker sees the running flag drop, finishes its read and gets off the device; only then is
// anything sent, from the thread that saw the end.
TEST(EndCalibrationNow, StopsTheWorkerAndWaitsForItBeforeSending) {
  RunEnding ending;
  std::vector<std::string> sent;
  bool workerWasOff = true;
  for (EndingStep step : ALL_STEPS)
    ending.Set(step, [&] {
      workerWasOff = workerWasOff && g_bWorkerOnDevice.load() == 0;
      sent.emplace_back("step");
      return true;
    });
  ending.MakeCurrent();
  g_bCalibrationRunning = 1;
  g_bWorkerOnDevice = 1;
  std::thread worker([] {
    while (g_bCalibrationRunning.load() != 0) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the read in progress
    g_bWorkerOnDevice = 0;
  });
  std::thread([] { EndCalibrationNow(); }).join();
  worker.join();
  EXPECT_TRUE(workerWasOff);
  EXPECT_EQ(sent.size(), 4u);
  EndCalibrationNow();
  EXPECT_EQ(sent.size(), 4u) << "a second end sent the steps again";
}

}  // namespace
