// Ending the program from outside: a logout, a service manager or Ctrl+C sends SIGTERM, SIGHUP or
// SIGINT; on Windows, Ctrl+C, Ctrl+Break or closing the console comes as a console control event,
// and the end of the session as WM_QUERYENDSESSION and WM_ENDSESSION. Nothing is lost: a
// calibration in progress ends as its Exit button ends it (the old calibration put back,
// calibration mode left, right click back on, the setting saved), and the panel then closes as its
// close box closes it; outside a calibration the panel closes at once. When the session ends, what
// is still owed once Windows says it is ending goes out at once, without the windows.
// Message boxes open at that moment close by themselves, and later ones only go to standard error:
// nobody may be there to answer them.
//
// The display connection can also go first (the X server or the compositor gone, a logout that
// closes the display before any signal). Qt then reports it and ends the process on the spot, from
// whichever thread saw it: exit(1) for X11, _exit(1) for Wayland. That report is the last moment
// anything of ours runs, so a calibration in progress is ended there, without the windows; any
// other exit() ends it from an exit handler.
#pragma once

#include <QObject>
#include <memory>

class CTactoraDlg;

// Ends a calibration in progress when the display connection breaks or exit() is called. Once,
// after the application object exists; it lasts for the rest of the process.
void EndCalibrationWithTheProcess();
// What the end of the process does to a calibration in progress when the windows get no time: the
// boxes silenced and whatever the run still owes sent at once. Nothing without a calibration; any
// thread; blocks until done.
void EndCalibrationWithoutWindows();

class TerminationSignals final : public QObject {
 public:
  // Takes over the platform's requests to end for as long as it lives. One at a time; UI thread.
  explicit TerminationSignals(CTactoraDlg& panel);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  // How a request reaches the UI thread: the platform's part, in app/linux/ or app/windows/.
  struct Listener;

  // The ending itself, on the UI thread, once a request has arrived.
  void OnSignal();

  CTactoraDlg& panel_;
  std::unique_ptr<Listener> listener_;
};
