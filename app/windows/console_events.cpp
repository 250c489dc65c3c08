#include "app/windows/console_events.h"

#include <windows.h>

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
