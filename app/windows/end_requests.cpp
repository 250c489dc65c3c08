#include "app/windows/end_requests.h"

#include <windows.h>

namespace {

// Both last as long as the process: a console handler may still be holding on to them when the
// EndRequests goes.
HANDLE WakeUpEvent() {
  static const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  return event;
}

HANDLE EndedEvent() {
  // Manual reset: it lets every handler that holds the process go.
  static const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event;
}

BOOL WINAPI OnConsoleEvent(DWORD event) { return HandleConsoleEvent(event) ? TRUE : FALSE; }

}  // namespace

ConsoleEventAnswer AnswerConsoleEvent(unsigned long event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      return ConsoleEventAnswer::End;
    // A process with windows gets the last two only as WM_QUERYENDSESSION and WM_ENDSESSION; they
    // are answered here all the same, should that ever change.
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      return ConsoleEventAnswer::EndBeforeReturning;
    default:
      return ConsoleEventAnswer::PassOn;
  }
}

bool HandleConsoleEvent(unsigned long event) {
  const ConsoleEventAnswer answer = AnswerConsoleEvent(event);
  if (answer == ConsoleEventAnswer::PassOn) return false;
  SetEvent(WakeUpEvent());
  if (answer == ConsoleEventAnswer::EndBeforeReturning) WaitForSingleObject(EndedEvent(), INFINITE);
  return true;
}

EndRequests::EndRequests() {
  // Made here, on the thread that starts the panel, before any handler can ask for them; what an
  // earlier one was asked or told is not this one's.
  ResetEvent(WakeUpEvent());
  ResetEvent(EndedEvent());
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

EndRequests::~EndRequests() {
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  SetEvent(EndedEvent());
}

void* EndRequests::wakeUpEvent() const { return WakeUpEvent(); }

void EndRequests::Request() const { SetEvent(WakeUpEvent()); }
