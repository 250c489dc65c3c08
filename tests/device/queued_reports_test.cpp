// What waits on the handle between transactions: the touches of collections that share the
// controller's interface, and replies that came after their reader gave up. None of it may be taken
// for the reply to the next request.
#include <gtest/gtest.h>

#include "tests/device/link_fixture.h"
#include "tests/support/panel_commands.h"

namespace {

using namespace std::chrono_literals;

// A touch screen whose digitizer and mouse collections share the interface with the controller's.
ControllerDescription SharedInterface() {
  ControllerDescription description;
  description.touchCollectionIds = {0x01, 0x02};
  return description;
}

class QueuedReports : public testing::Test, protected LinkFixture {
 protected:
  QueuedReports() : LinkFixture(SharedInterface()) {}
  void SetUp() override {
    backend.Add(SimInterface::For(controller));
    ASSERT_TRUE(Discover());
  }
  ControllerLink Link() { return {services, slot.handle(), slot.caps()}; }
  bool Send(const ReportBuffer& request) {
    ReportBuffer reply{};
    return SendRequest(services, slot.handle(), slot.caps(), request, reply);
  }
};

class PanelCommandsAfterTouches : public QueuedReports,
                                  public testing::WithParamInterface<PanelCommandCase> {};

// 100 touches overflow the queue: the reply would be the report thrown away.
TEST_P(PanelCommandsAfterTouches, Succeed) {
  controller->TouchScreen(100);
  EXPECT_TRUE(GetParam().send(Link()));
  EXPECT_EQ(messages, std::vector<RecordedMessage>{});
}

INSTANTIATE_TEST_SUITE_P(Link, PanelCommandsAfterTouches, testing::ValuesIn(PanelCommands()), CaseName());

TEST_F(QueuedReports, AReplyThatCameTooLateDoesNotAnswerTheRequestsAfterIt) {
  // The user takes a second over the message, while the late reply lands.
  services.showMessage = [this](const std::string& text, MessageIcon icon) {
    messages.push_back({text, icon});
    clock.SleepFor(1s);
  };
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::SlowReply, 1300ms});
  EXPECT_FALSE(Send(BuildCommandPacket(CMD_QUERY_PARAMETERS)));
  for (const ReportBuffer& request : DifferentRequests())
    EXPECT_TRUE(Send(request)) << "command " << std::hex << int{request[1]};
  EXPECT_EQ(messages, std::vector<RecordedMessage>{READ_TIMEOUT});
}

}  // namespace
