// Ending the program from outside: a logout, a service manager or Ctrl+C sends SIGTERM, SIGHUP or
// SIGINT. Nothing is lost: a calibration in progress ends as its Exit button ends it (the old
// calibration put back, calibration mode left, right click back on, the setting saved), and the
// panel then closes as its close box closes it; outside a calibration the panel closes at once.
#pragma once

#include <signal.h>

#include <QObject>
#include <QSocketNotifier>
#include <array>

class CTactoraDlg;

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
