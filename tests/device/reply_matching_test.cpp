// A reply belongs to its request: reports that come while it is awaited without echoing it (the
// controller's own touches in calibration mode, a reply to something else) are passed over, and a
// reply that comes after its reader gave up answers nothing, not even the same command asked again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/device/link_fixture.h"
#include "tests/support/panel_commands.h"

namespace {

using namespace std::chrono_literals;

// A controller that takes 8 ms to answer, while in calibration mode it sends a touch every 5 ms.
ControllerDescription AnswersAfterATouch() {
  ControllerDescription description;
  description.replyLatency = std::chrono::milliseconds(8);
  return description;
}

class ReplyMatching : public testing::Test, protected LinkFixture {
 protected:
  ReplyMatching() : LinkFixture(AnswersAfterATouch()) {}
  void SetUp() override {
    services.explainFailure = [this](const std::string& detail) { explanations.push_back(detail); };
    backend.Add(SimInterface::For(controller));
    ASSERT_TRUE(Discover());
  }
  ControllerLink Link() { return {services, slot.handle(), slot.caps()}; }
  bool Send(const ReportBuffer& request, ReportBuffer& reply) {
    return SendRequest(services, slot.handle(), slot.caps(), request, reply);
  }
  bool Query(ReportBuffer& reply) { return Send(BuildCommandPacket(CMD_QUERY_PARAMETERS), reply); }
  // The controller streams a touch every 5 ms on the command collection, as it does while a finger
  // rests on the screen in calibration mode.
  void FingerDownInCalibrationMode() {
    ReportBuffer reply{};
    ASSERT_TRUE(Send(BuildCommandPacket(CMD_ENTER_CALIBRATION), reply));
    // Five seconds of it, kept in the queue as the kernel keeps them, whether anyone reads or not.
    controller->QueueScript(TouchAt(2000, 2000, 1000));
  }

  std::vector<std::string> explanations;
};

class PanelCommandsWhileTouchesStream : public ReplyMatching,
                                        public testing::WithParamInterface<PanelCommandCase> {};

// A touch comes in ahead of every reply.
TEST_P(PanelCommandsWhileTouchesStream, Succeed) {
  FingerDownInCalibrationMode();
  EXPECT_TRUE(GetParam().send(Link()));
  EXPECT_EQ(messages, std::vector<RecordedMessage>{});
  EXPECT_EQ(explanations, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Link, PanelCommandsWhileTouchesStream, testing::ValuesIn(PanelCommands()),
                         CaseName());

TEST_F(ReplyMatching, LeavingCalibrationWithTheFingerStillDownSucceeds) {
  FingerDownInCalibrationMode();
  ReportBuffer reply{};
  EXPECT_TRUE(Send(BuildCommandPacket(CMD_LEAVE_CALIBRATION), reply));
  EXPECT_EQ(reply[1], CMD_LEAVE_CALIBRATION);
  EXPECT_FALSE(controller->inCalibrationMode());
}

// The late reply carries the setting as it was; the answer to the second query, the setting since.
// The late one lands 1053 ms after its request, 3 ms after its reader gave up and just after the
// second request went out, 5 ms ahead of that request's own reply.
TEST_F(ReplyMatching, ALateReplyIsNotTakenForTheAnswerToTheSameCommandAskedAgain) {
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::SlowReply, 1045ms});
  ReportBuffer reply{};
  EXPECT_FALSE(Query(reply));
  ParameterBlock since = controller->current();
  since.xScale = 1234;
  controller->SetParameters(since);

  ASSERT_TRUE(Query(reply));
  ASSERT_TRUE(DecodeParameterBlock(reply));
  EXPECT_EQ(DecodeParameterBlock(reply)->xScale, 1234);
}

TEST_F(ReplyMatching, WithNoEchoByTheDeadlineTheFailureIsSilentAndNamesWhatCameInstead) {
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::NoEcho});
  ReportBuffer reply{};
  EXPECT_FALSE(Query(reply));
  EXPECT_EQ(clock.Elapsed(), TRANSACTION_PAUSE + TRANSFER_WAIT);
  EXPECT_EQ(messages, std::vector<RecordedMessage>{});
  ASSERT_EQ(explanations.size(), 1u);
  EXPECT_EQ(explanations[0].rfind(
                "the controller sent 1 report but none answered command 0x50; the last: A5 AF 08 00", 0),
            0u)
      << explanations[0];
  EXPECT_EQ(reply[1], static_cast<std::uint8_t>(~CMD_QUERY_PARAMETERS));
}

TEST_F(ReplyMatching, AFailedTransferIsExplainedWithTheSystemsReason) {
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::ReadError, 0ms, std::errc::protocol_error});
  ReportBuffer reply{};
  EXPECT_FALSE(Query(reply));
  // The C runtime's own text: "Protocol error" with glibc.
  EXPECT_EQ(explanations,
            std::vector<std::string>{"reading the reply: " +
                                     std::make_error_code(std::errc::protocol_error).message()});
}

// What a late reply costs: only the transaction after one that got no reply waits, and only for the
// window in which that reply may still come.
TEST_F(ReplyMatching, OnlyATransactionAfterOneWithoutReplyWaitsOutTheStragglerWindow) {
  ReportBuffer reply{};
  ASSERT_TRUE(Query(reply));
  ASSERT_TRUE(Query(reply));
  EXPECT_EQ(clock.Elapsed(), 2 * TRANSACTION_PAUSE);

  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::ReadTimeout});
  EXPECT_FALSE(Query(reply));
  const auto failedAt = clock.Elapsed();
  ASSERT_TRUE(Query(reply));
  EXPECT_EQ(clock.Elapsed() - failedAt, STRAGGLER_WINDOW + TRANSACTION_PAUSE);
}

}  // namespace
