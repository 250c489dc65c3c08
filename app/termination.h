// Ending the program from outside: a logout, a service manager or Ctrl+C sends SIGTERM, SIGHUP or
// SIGINT. Nothing is lost: a calibration in progress ends as its Exit button ends it (the old
// calibration put back, calibration mode left, right click back on, the setting saved), and the
// panel then closes as its close box closes it; outside a calibration the panel closes at once.
// Message boxes open at that moment close by themselves, and later ones only go to standard error:
// nobody may be there to answer them.
//
// The display connection can also go first (the X server or the compositor gone, a logout that
// closes the display before any signal). Qt then reports it and ends the process on the spot, from
// whichever thread saw it: exit(1) for X11, _exit(1) for Wayland. That report is the last moment
// anything of ours runs, so a calibration in progress is ended there, without the windows; any
// other exit() ends it from an exit handler.
#pragma once

#include <signal.h>

#include <QObject>
#include <QSocketNotifier>
#include <array>

class CTactoraDlg;

// Ends a calibration in progress when the display connection breaks or exit() is called. Once,
// after the application object exists; it lasts for the rest of the process.
void EndCalibrationWithTheProcess();

class TerminationSignals final : public QObject {
 public:
  // Takes over the three signals for as long as it lives. One at a time.
  explicit TerminationSignals(CTactoraDlg& panel);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  void OnSignal();

  CTactoraDlg& panel_;
  // A signal handler may do next to nothing: it writes a byte here, and the UI thread reads it.
  std::array<int, 2> pipe_{-1, -1};
  QSocketNotifier* notifier_ = nullptr;
  std::array<struct sigaction, 3> previous_{};
};
