// How the hand-over of calls to the UI thread (ui_thread.h) wakes that thread: one body per
// platform, in ui/linux/ and ui/windows/.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class UiThreadWakeUp {
 public:
  // `wake` runs on `owner`'s thread some time after each Signal(); signals that come before it has
  // run may share one run. `owner` outlives this.
  UiThreadWakeUp(QObject& owner, std::function<void()> wake);
  ~UiThreadWakeUp();
  UiThreadWakeUp(const UiThreadWakeUp&) = delete;
  UiThreadWakeUp& operator=(const UiThreadWakeUp&) = delete;

  // Any thread.
  void Signal();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
