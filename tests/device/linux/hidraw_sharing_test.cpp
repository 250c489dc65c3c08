// What a hidraw node shares: every open file gets every report, so the controller's touches in
// calibration mode and replies that come late pass through the same queue as the replies; and every
// program that opens the node, which the node's lock keeps to one sequence at a time.
#include <gtest/gtest.h>

#include <thread>

#include "tests/device/linux/hidraw_fixture.h"
#include "tests/support/panel_commands.h"

namespace {

using namespace std::chrono_literals;

// Answers 50 ms after each request; in calibration mode it sends a touch every 5 ms meanwhile.
ControllerDescription SlowToAnswer() {
  ControllerDescription description;
  description.replyLatency = 50ms;
  return description;
}

class HidrawSharing : public HidrawLink {
 protected:
  void SetUp() override {
    HidrawLink::SetUp();
    if (IsSkipped()) return;
    controller_ = std::make_shared<SimController>(SlowToAnswer());
    directory().Add(VirtualHidrawNode::For(controller_, "hidraw0"));
    ASSERT_TRUE(Discover());
  }
  ControllerLink Link() { return {services_, slot_.handle(), slot_.caps()}; }
  std::unique_ptr<HidConnection> OpenAgain() { return backend_->Open(PathOf("hidraw0")).connection; }

  std::shared_ptr<SimController> controller_;
  LinkServices services_ = Services();
};

class PanelCommandsInCalibrationMode : public HidrawSharing,
                                       public testing::WithParamInterface<PanelCommandCase> {};

TEST_P(PanelCommandsInCalibrationMode, Succeed) {
  ASSERT_TRUE(Send(BuildCommandPacket(CMD_ENTER_CALIBRATION)));
  controller_->QueueScript(TouchAt(2000, 2000, 2000));
  EXPECT_TRUE(GetParam().send(Link()));
  EXPECT_EQ(messages_, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Hidraw, PanelCommandsInCalibrationMode, testing::ValuesIn(PanelCommands()),
                         CaseName());

// A controller that answers 300 ms after each request, with one reply 1250 ms late: 200 ms after
// its reader gave up, which no busy machine makes early, and ahead of the second request's own reply.
TEST_F(HidrawLink, AReplyThatComesTooLateDoesNotAnswerTheSameCommandAskedAgain) {
  ControllerDescription description;
  description.replyLatency = 300ms;
  auto controller = std::make_shared<SimController>(description);
  directory().Add(VirtualHidrawNode::For(controller, "hidraw0"));
  ASSERT_TRUE(Discover());
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::SlowReply, 950ms});
  ReportBuffer reply{};
  EXPECT_FALSE(Query(reply));
  ParameterBlock since = controller->current();
  since.yOffset = 77;
  controller->SetParameters(since);

  ASSERT_TRUE(Query(reply));
  ASSERT_TRUE(DecodeParameterBlock(reply));
  EXPECT_EQ(DecodeParameterBlock(reply)->yOffset, 77);
}

TEST_F(HidrawSharing, TwoOpenFilesOfOneNodeTakeItsLockInTurn) {
  const std::unique_ptr<HidConnection> other = OpenAgain();
  ASSERT_TRUE(other);
  ASSERT_EQ(slot_.handle()->connection().LockForSequence(0ms), std::error_code{});
  EXPECT_EQ(other->LockForSequence(30ms), std::errc::resource_unavailable_try_again);
  slot_.handle()->connection().UnlockSequence();
  EXPECT_EQ(other->LockForSequence(0ms), std::error_code{});
  other->UnlockSequence();
}

TEST_F(HidrawSharing, ASettingWaitsWhileAnotherOpenFileHoldsTheNodeThenGoesThrough) {
  const std::unique_ptr<HidConnection> other = OpenAgain();
  ASSERT_TRUE(other);
  ASSERT_EQ(other->LockForSequence(0ms), std::error_code{});
  std::thread holder([&] {
    std::this_thread::sleep_for(300ms);
    other->UnlockSequence();
  });
  EXPECT_EQ(SetSwapXY(Link(), true).status, SettingStatus::Saved);
  holder.join();
  EXPECT_EQ(controller_->saved().swapXY, 1);
}

}  // namespace
