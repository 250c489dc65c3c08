// What waits in the node's queue between transactions, over the real hidraw backend: the touches
// of collections that share the controller's interface, replies that came after their reader gave
// up, and replies to writes the kernel let through after our wait had run out.
#include <thread>

#include "tests/device/linux/hidraw_fixture.h"
#include "tests/support/panel_commands.h"

namespace {

using namespace std::chrono_literals;

// As long as a user takes over the message box: the late reply lands meanwhile.
constexpr auto READING_THE_MESSAGE = 700ms;

class HidrawQueue : public HidrawLink {
 protected:
  void SetUp() override {
    HidrawLink::SetUp();
    if (IsSkipped()) return;
    ControllerDescription description;
    description.touchCollectionIds = {0x01, 0x02};
    controller_ = std::make_shared<SimController>(description);
    directory().Add(VirtualHidrawNode::For(controller_, "hidraw0"));
    ASSERT_TRUE(Discover());
  }
  ControllerLink Link() { return {services_, slot_.handle(), slot_.caps()}; }

  std::shared_ptr<SimController> controller_;
  LinkServices services_ = Services();
};

class HidrawPanelCommandsAfterTouches : public HidrawQueue,
                                        public testing::WithParamInterface<PanelCommandCase> {};

// 100 touches overflow the node's queue: the reply would be the report the kernel throws away.
TEST_P(HidrawPanelCommandsAfterTouches, Succeed) {
  controller_->TouchScreen(100);
  EXPECT_TRUE(GetParam().send(Link()));
  EXPECT_EQ(messages_, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(HidrawLink, HidrawPanelCommandsAfterTouches, testing::ValuesIn(PanelCommands()),
                         CaseName());

struct LateCase {
  const char* name;
  Fault fault;  // on the query
  const char* message;
};

class HidrawLateReplies : public HidrawQueue, public testing::WithParamInterface<LateCase> {};

TEST_P(HidrawLateReplies, DoNotAnswerTheRequestsAfterThem) {
  // Long past our wait, well short of the kernel's own.
  directory().SetKernelWriteTimeout(5000ms);
  controller_->InjectFault(CMD_QUERY_PARAMETERS, GetParam().fault);
  EXPECT_FALSE(Send(BuildCommandPacket(CMD_QUERY_PARAMETERS)));
  std::this_thread::sleep_for(READING_THE_MESSAGE);
  for (const ReportBuffer& request : DifferentRequests())
    EXPECT_TRUE(Send(request)) << "command " << std::hex << int{request[1]};
  EXPECT_EQ(messages_, std::vector<std::string>{GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(
    HidrawLink, HidrawLateReplies,
    testing::Values(LateCase{"replyAfterTheReadGaveUp",
                             {FaultKind::SlowReply, 1300ms},
                             "Can't read from the device. \"DEVICE_TRANSFER_TIMEOUT\""},
                    // The kernel still held the write when our wait ran out, and sent it later.
                    LateCase{"writeTheKernelSentLate",
                             {FaultKind::SlowWrite, 1300ms},
                             "Can't write to the device. \"DEVICE_TRANSFER_TIMEOUT\""}),
    CaseName());

}  // namespace
