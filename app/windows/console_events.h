// What each console control event asks of the panel. The system runs a console handler on a thread
// of its own, and for some events ends the process as soon as the handler returns
// (https://learn.microsoft.com/windows/console/handlerroutine): for those the handler has to hold
// the process until the ending is done. No Qt and no <windows.h>: tested under wine with the
// Qt-free suites.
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
