// Which console control events end the panel, and for which the handler must hold the process
// until the panel has closed, since the system ends it as soon as the handler returns. The events
// are the system header's own values.
#include "app/windows/console_events.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/case_name.h"

namespace {

struct EventCase {
  const char* name;
  unsigned long event;
  ConsoleEventAnswer answer;
};

class ConsoleEvents : public testing::TestWithParam<EventCase> {};

TEST_P(ConsoleEvents, EndThePanelAndHoldTheProcessOnlyWhereTheSystemEndsIt) {
  EXPECT_EQ(AnswerConsoleEvent(GetParam().event), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    App, ConsoleEvents,
    testing::Values(EventCase{"ctrlC", CTRL_C_EVENT, ConsoleEventAnswer::End},
                    EventCase{"ctrlBreak", CTRL_BREAK_EVENT, ConsoleEventAnswer::End},
                    EventCase{"consoleClosed", CTRL_CLOSE_EVENT, ConsoleEventAnswer::EndBeforeReturning},
                    EventCase{"logoff", CTRL_LOGOFF_EVENT, ConsoleEventAnswer::EndBeforeReturning},
                    EventCase{"shutdown", CTRL_SHUTDOWN_EVENT, ConsoleEventAnswer::EndBeforeReturning},
                    // The gap between the close and logoff values, and one past the last: not ours.
                    EventCase{"unusedThree", 3, ConsoleEventAnswer::PassOn},
                    EventCase{"unusedFour", 4, ConsoleEventAnswer::PassOn},
                    EventCase{"pastTheLast", CTRL_SHUTDOWN_EVENT + 1, ConsoleEventAnswer::PassOn}),
    CaseName());

}  // namespace
