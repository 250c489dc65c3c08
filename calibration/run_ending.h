// What a calibration run owes the controller when it ends, however it ends: the calibration it had
// before put back when a result was applied and not saved, calibration mode left, right click back
// on, and the setting saved. In an ordinary end the dialog and the Calibration button send these
// steps as they get to them; when the process ends under them (the display connection broken, exit()
// called from anywhere), EndCalibrationNow sends whatever is still owed, from whichever thread the
// end is seen on. Each step is sent once, by whoever comes first. No Qt: the ending must not need
// the display.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <mutex>

enum class EndingStep { Restore, Leave, RightClick, Save };

class RunEnding {
 public:
  // Sends a step's frames. False stops the ending there: the steps after it are dropped, as a
  // failed right-click restore leaves the setting unsaved.
  using Send = std::function<bool()>;

  RunEnding() = default;
  ~RunEnding();
  RunEnding(const RunEnding&) = delete;
  RunEnding& operator=(const RunEnding&) = delete;

  // The ending EndCalibrationNow completes, until this one is destroyed. One run at a time.
  void MakeCurrent();
  // What `step` sends; a step given nothing sends nothing.
  void Set(EndingStep step, Send send);
  // Sends `step` unless it has been sent or dropped. False when it failed and ended the ending.
  // A step being sent on another thread is waited for.
  bool Run(EndingStep step);
  // The step is owed no more, unsent: a saved result is not put back.
  void Drop(EndingStep step);
  // Every step still owed, in order.
  void RunOwed();

 private:
  enum class Progress { Owed, Sending, Done };
  static constexpr std::size_t STEPS = 4;

  // Recursive: the end of the process can be seen on the thread that is sending a step, from the
  // event loop of that step's failure message; that step is then left to finish on its own.
  std::recursive_mutex mutex_;
  std::array<Send, STEPS> sends_;
  std::array<Progress, STEPS> progress_{};
};

// How long the end of the process waits for the sampling worker to get off the device: a read in
// progress (at most 1 s), or the closing sequence after the fourth target, three transactions of
// at most two 1 s waits and a pause each.
constexpr std::chrono::milliseconds WORKER_STOP_WAIT{7000};

// For an end of the process that leaves the windows no time: tells the sampling worker to stop,
// waits up to WORKER_STOP_WAIT for it to be off the device, then sends what the current run still
// owes. Nothing without a current run. Any thread; blocks until done.
void EndCalibrationNow();
// Whether a run's ending is current. Any thread.
bool CalibrationUnderWay();
