// Requests to end the program that Windows makes outside the windows: console control events.
// The system runs a console handler on a thread of its own, and for some events ends the process
// as soon as the handler returns (https://learn.microsoft.com/windows/console/handlerroutine): for
// those the handler holds the process until the program has ended what it was doing. No Qt and no
// <windows.h>: tested under wine with the Qt-free suites.
//
// Use: one EndRequests for as long as the panel runs; the UI thread watches wakeUpEvent() (a
// QWinEventNotifier) and ends the program when it is set. The end of the session, which comes to
// the windows, sets it through Request().
#pragma once

enum class ConsoleEventAnswer {
  // Not an end: passed on to the next handler.
  PassOn,
  // Ctrl+C, Ctrl+Break: the program ends as after SIGINT; the handler returns at once.
  End,
  // The console closed, a logoff, a shutdown: the program ends, and the handler returns only once
  // it has.
  EndBeforeReturning,
};

// `event` is the handler's dwCtrlType.
ConsoleEventAnswer AnswerConsoleEvent(unsigned long event);

class EndRequests {
 public:
  // Registers the console handler. One at a time.
  EndRequests();
  // Unregisters it, and lets a handler that holds the process return: the program has ended what
  // it was doing.
  ~EndRequests();
  EndRequests(const EndRequests&) = delete;
  EndRequests& operator=(const EndRequests&) = delete;

  // An auto-reset event (a HANDLE), set by each request: requests that come before the UI thread
  // has looked make one.
  void* wakeUpEvent() const;
  // Any thread.
  void Request() const;
};

// What the registered handler does with `event`, on the system's thread: true when it was ours.
bool HandleConsoleEvent(unsigned long event);
