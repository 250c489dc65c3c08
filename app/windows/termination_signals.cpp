// Console control events and the end of the session, each brought to the UI thread.
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWinEventNotifier>

#include "app/termination.h"
#include "app/windows/console_events.h"

namespace {

// Both last as long as the process: the console handler runs on a thread the system makes for it,
// and may still be holding on to them when the listener goes.
HANDLE WakeUpEvent() {
  // Auto-reset: requests that come before the UI thread has looked make one ending.
  static const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  return event;
}

HANDLE PanelClosedEvent() {
  // Manual reset: it lets every handler that holds the process go.
  static const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event;
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  const ConsoleEventAnswer answer = AnswerConsoleEvent(event);
  if (answer == ConsoleEventAnswer::PassOn) return FALSE;
  SetEvent(WakeUpEvent());
  if (answer == ConsoleEventAnswer::EndBeforeReturning) WaitForSingleObject(PanelClosedEvent(), INFINITE);
  return TRUE;
}

// The end of the session comes to each top-level window, Qt's hidden ones included, as messages
// that Qt shows its native event filters before it answers them itself
// (https://doc.qt.io/qt-6/qabstractnativeeventfilter.html: "windows_generic_MSG").
class SessionEndFilter final : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "windows_generic_MSG") return false;
    const MSG& msg = *static_cast<const MSG*>(message);
    // Asked whether the session may end: it may (Qt says so), and the program ends as it does
    // after SIGTERM once the loop turns. Once, however many windows are asked.
    if (msg.message == WM_QUERYENDSESSION && !endAsked_) {
      endAsked_ = true;
      SetEvent(WakeUpEvent());
    }
    // The session may end as soon as this message has been answered
    // (https://learn.microsoft.com/windows/win32/shutdown/wm-endsession): the loop will not turn
    // again, so what the calibration still owes is sent now.
    if (msg.message == WM_ENDSESSION && msg.wParam) EndCalibrationWithoutWindows();
    return false;
  }

 private:
  bool endAsked_ = false;
};

}  // namespace

struct TerminationSignals::Listener {
  explicit Listener(TerminationSignals& owner) : notifier(WakeUpEvent()) {
    ResetEvent(PanelClosedEvent());
    QObject::connect(&notifier, &QWinEventNotifier::activated, &owner, [&owner] { owner.OnSignal(); });
    QCoreApplication::instance()->installNativeEventFilter(&sessionEnd);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  }

  ~Listener() {
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    QCoreApplication::instance()->removeNativeEventFilter(&sessionEnd);
    // The panel has closed: a handler holding the process may let the system end it now.
    SetEvent(PanelClosedEvent());
  }

  QWinEventNotifier notifier;
  SessionEndFilter sessionEnd;
};

TerminationSignals::TerminationSignals(CTactoraDlg& panel)
    : panel_(panel), listener_(std::make_unique<Listener>(*this)) {}

TerminationSignals::~TerminationSignals() = default;
