// Console control events and the end of the session, each brought to the UI thread.
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWinEventNotifier>

#include "app/termination.h"
#include "app/windows/end_requests.h"

namespace {

// The end of the session comes to each top-level window, Qt's hidden ones included, as messages
// that Qt shows its native event filters before it answers them itself
// (https://doc.qt.io/qt-6/qabstractnativeeventfilter.html: "windows_generic_MSG").
class SessionEndFilter final : public QAbstractNativeEventFilter {
 public:
  explicit SessionEndFilter(EndRequests& requests) : requests_(requests) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "windows_generic_MSG") return false;
    const MSG& msg = *static_cast<const MSG*>(message);
    // Asked whether the session may end: it may (Qt says so), and the program ends as it does
    // after SIGTERM once the loop turns. Once, however many windows are asked.
    if (msg.message == WM_QUERYENDSESSION && !endAsked_) {
      endAsked_ = true;
      requests_.Request();
    }
    // The session may end as soon as this message has been answered
    // (https://learn.microsoft.com/windows/win32/shutdown/wm-endsession): the loop will not turn
    // again, so what the calibration still owes is sent now.
    if (msg.message == WM_ENDSESSION && msg.wParam) EndCalibrationWithoutWindows();
    return false;
  }

 private:
  EndRequests& requests_;
  bool endAsked_ = false;
};

}  // namespace

struct TerminationSignals::Listener {
  explicit Listener(TerminationSignals& owner) : notifier(requests.wakeUpEvent()), sessionEnd(requests) {
    QObject::connect(&notifier, &QWinEventNotifier::activated, &owner, [&owner] { owner.OnSignal(); });
    QCoreApplication::instance()->installNativeEventFilter(&sessionEnd);
  }

  ~Listener() { QCoreApplication::instance()->removeNativeEventFilter(&sessionEnd); }

  // First, so that it goes last: once the panel has closed, a console handler holding the process
  // may let the system end it.
  EndRequests requests;
  QWinEventNotifier notifier;
  SessionEndFilter sessionEnd;
};

TerminationSignals::TerminationSignals(CTactoraDlg& panel)
    : panel_(panel), listener_(std::make_unique<Listener>(*this)) {}

TerminationSignals::~TerminationSignals() = default;
