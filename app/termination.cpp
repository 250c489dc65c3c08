#include "app/termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <QString>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "calibration/dialog/calibration_dlg.h"
#include "calibration/run_ending.h"
#include "panel/tactora_dlg.h"
#include "ui/message_box.h"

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

// How Qt's platform plugins say that the display connection is gone, just before they end the
// process.
constexpr std::array<const char*, 3> BROKEN_CONNECTION_REPORTS = {
    "The X11 connection broke", "The Wayland connection broke",
    "The Wayland connection experienced a fatal error"};

QtMessageHandler g_qtHandler = nullptr;

bool ReportsBrokenConnection(const QString& text) {
  for (const char* report : BROKEN_CONNECTION_REPORTS)
    if (text.startsWith(QLatin1String(report))) return true;
  return false;
}

// Without the windows, whose display is gone or whose loops will not run again.
void EndCalibrationWithoutWindows() {
  if (!CalibrationUnderWay()) return;
  SilenceMessageBoxes();
  EndCalibrationNow();
  std::fprintf(stderr, "Tactora: the program is ending: the calibration was ended as Exit ends it\n");
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Qt's own line first: it says why.
  if (g_qtHandler) g_qtHandler(type, context, text);
  if (type == QtWarningMsg && ReportsBrokenConnection(text)) EndCalibrationWithoutWindows();
}

}  // namespace

void EndCalibrationWithTheProcess() {
  g_qtHandler = qInstallMessageHandler(OnQtMessage);
  std::atexit(EndCalibrationWithoutWindows);
}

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
  // A box waiting for the user would hold the ending up until someone answered it.
  EndMessageBoxes();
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
