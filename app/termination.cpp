#include "app/termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "calibration/dialog/calibration_dlg.h"
#include "panel/tactora_dlg.h"

namespace {

constexpr std::array<int, 3> TERMINATION_SIGNALS = {SIGTERM, SIGINT, SIGHUP};

// The write end of the live object's pipe: all the handler touches. The handler may run on any
// thread, and a lock-free atomic is safe to read in it.
std::atomic<int> g_wakeUp{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void OnTerminationSignal(int) {
  // write() is async-signal-safe; errno is the interrupted code's.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(g_wakeUp.load(), &byte, 1);
  errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(CTactoraDlg& panel) : panel_(panel) {
  if (pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
  g_wakeUp = pipe_[1];
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::OnSignal);
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < TERMINATION_SIGNALS.size(); ++i)
    sigaction(TERMINATION_SIGNALS[i], &action, &previous_[i]);
}

TerminationSignals::~TerminationSignals() {
  if (!notifier_) return;
  for (std::size_t i = 0; i < TERMINATION_SIGNALS.size(); ++i)
    sigaction(TERMINATION_SIGNALS[i], &previous_[i], nullptr);
  g_wakeUp = -1;
  delete notifier_;
  close(pipe_[0]);
  close(pipe_[1]);
}

void TerminationSignals::OnSignal() {
  char bytes[16];
  while (read(pipe_[0], bytes, sizeof bytes) > 0) {
  }
  CCalibrationDlg* calibration = CCalibrationDlg::Running();
  if (!calibration) {
    panel_.close();
    return;
  }
  // The panel closes once the dialog is gone, when the event loop next turns: after the Calibration
  // button's handler has put right click back and saved, or inside one of that handler's message
  // boxes, which the handler still finishes after.
  connect(
      calibration, &QObject::destroyed, &panel_, [panel = &panel_] { panel->close(); }, Qt::QueuedConnection);
  calibration->OnExitCalibration();
}
