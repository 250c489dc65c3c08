// Requests to end from the console: which control events end the panel, and for which the handler
// holds the process until the panel has closed, since the system ends it as soon as the handler
// returns. The events are the system header's own values; the handler runs on a thread of its
// own, as the system runs it.
#include "app/windows/end_requests.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <future>
#include <memory>

#include "tests/support/case_name.h"

namespace {

struct EventCase {
  const char* name;
  unsigned long event;
  ConsoleEventAnswer answer;
};

const EventCase EVENT_CASES[] = {
    {"ctrlC", CTRL_C_EVENT, ConsoleEventAnswer::End},
    {"ctrlBreak", CTRL_BREAK_EVENT, ConsoleEventAnswer::End},
    {"consoleClosed", CTRL_CLOSE_EVENT, ConsoleEventAnswer::EndBeforeReturning},
    {"logoff", CTRL_LOGOFF_EVENT, ConsoleEventAnswer::EndBeforeReturning},
    {"shutdown", CTRL_SHUTDOWN_EVENT, ConsoleEventAnswer::EndBeforeReturning},
    // The gap between the close and logoff values, and one past the last: not ours.
    {"unusedThree", 3, ConsoleEventAnswer::PassOn},
    {"unusedFour", 4, ConsoleEventAnswer::PassOn},
    {"pastTheLast", CTRL_SHUTDOWN_EVENT + 1, ConsoleEventAnswer::PassOn},
};

bool IsSet(void* event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

class ConsoleEvents : public testing::TestWithParam<EventCase> {
 protected:
  std::unique_ptr<EndRequests> requests_ = std::make_unique<EndRequests>();
};

TEST_P(ConsoleEvents, EndThePanelAndHoldTheProcessOnlyWhereTheSystemEndsIt) {
  const EventCase& c = GetParam();
  EXPECT_EQ(AnswerConsoleEvent(c.event), c.answer);

  std::future<bool> handled = std::async(std::launch::async, [&c] { return HandleConsoleEvent(c.event); });
  if (c.answer == ConsoleEventAnswer::PassOn) {
    EXPECT_FALSE(handled.get());
    EXPECT_FALSE(IsSet(requests_->wakeUpEvent()));
    return;
  }
  // The UI thread is woken in either case.
  ASSERT_EQ(WaitForSingleObject(requests_->wakeUpEvent(), INFINITE), WAIT_OBJECT_0);
  if (c.answer == ConsoleEventAnswer::EndBeforeReturning) {
    // A handler that holds cannot have returned here, however slow the machine; one that did not
    // hold would return well within this wait.
    EXPECT_EQ(handled.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    requests_.reset();  // the panel has closed
  }
  EXPECT_TRUE(handled.get());
}

INSTANTIATE_TEST_SUITE_P(App, ConsoleEvents, testing::ValuesIn(EVENT_CASES), CaseName());

TEST(EndRequestsTest, RequestsBeforeTheUiThreadLooksMakeOneWakeUp) {
  const EndRequests requests;
  requests.Request();
  ASSERT_TRUE(HandleConsoleEvent(CTRL_C_EVENT));
  EXPECT_TRUE(IsSet(requests.wakeUpEvent()));
  EXPECT_FALSE(IsSet(requests.wakeUpEvent()));
}

TEST(EndRequestsTest, AWakeUpLeftFromAnEarlierPanelIsNotThisOnes) {
  {
    const EndRequests earlier;
    earlier.Request();
  }
  const EndRequests requests;
  EXPECT_FALSE(IsSet(requests.wakeUpEvent()));
}

}  // namespace
