#include "sim/controller.h"

#include <gtest/gtest.h>

#include "sim/fake_clock.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::chrono_literals;

class SimControllerTest : public testing::Test {
 protected:
  void Send(const ReportBuffer& frame, std::size_t length = 64) {
    ASSERT_EQ(port->Write({frame.data(), length}, 1000ms), TransferStatus::Completed);
  }
  ReadOutcome Read(ReportBuffer& buffer) { return port->Read(buffer, 1000ms); }
  ReportBuffer Next() {
    ReportBuffer buffer{};
    EXPECT_EQ(Read(buffer).status, TransferStatus::Completed);
    return buffer;
  }

  FakeClock clock;
  std::shared_ptr<SimController> controller = std::make_shared<SimController>(ControllerDescription{}, clock);
  std::shared_ptr<SimPort> port = controller->Open();
};

TEST_F(SimControllerTest, AppliesSettingsAndRevertsToTheSavedBlockOnPowerCycle) {
  Send(BuildCommandPacket(CMD_SET_SWAP_XY, 0, 1));
  EXPECT_EQ(Next()[1], CMD_SET_SWAP_XY);
  EXPECT_EQ(controller->current().swapXY, 1);
  controller->PowerCycle();
  EXPECT_EQ(controller->current().swapXY, 0);

  Send(BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, {2058, -5, 1}));
  Send(BuildCommandPacket(CMD_SAVE_PARAMETERS), 8);
  controller->PowerCycle();
  EXPECT_EQ(controller->current().xScale, 2058);
  EXPECT_EQ(controller->current().xOffset, 0xFFFB);
  EXPECT_EQ(controller->current().xMirror, 1);
}

struct QueryCase {
  const char* name;
  QueryReports reports;
  std::uint8_t rightClickBeforeSave;  // what the query shows after a set, before the save
};

class QueryModels : public testing::TestWithParam<QueryCase> {};

TEST_P(QueryModels, AnswersTheQueryFromTheSettingItsDescriptionNames) {
  FakeClock clock;
  ControllerDescription description;
  description.queryReports = GetParam().reports;
  const auto controller = std::make_shared<SimController>(description, clock);
  const std::shared_ptr<SimPort> port = controller->Open();
  const auto exchange = [&](const ReportBuffer& frame, std::size_t length) {
    EXPECT_EQ(port->Write({frame.data(), length}, 1000ms), TransferStatus::Completed);
    ReportBuffer reply{};
    EXPECT_EQ(port->Read(reply, 1000ms).status, TransferStatus::Completed);
    return reply;
  };
  const auto query = [&] {
    return DecodeParameterBlock(exchange(BuildCommandPacket(CMD_QUERY_PARAMETERS), 64));
  };

  exchange(BuildCommandPacket(CMD_SET_RIGHT_CLICK, 0, 52), 64);
  ASSERT_TRUE(query());
  EXPECT_EQ(query()->rightClickCode, GetParam().rightClickBeforeSave);
  exchange(BuildCommandPacket(CMD_SAVE_PARAMETERS), 8);
  EXPECT_EQ(query()->rightClickCode, 52);
  EXPECT_EQ(query()->xScale, DEFAULT_AXIS_SCALE);
}

INSTANTIATE_TEST_SUITE_P(SimController, QueryModels,
                         testing::Values(QueryCase{"RetainedSetting", QueryReports::RetainedSetting, 0},
                                         QueryCase{"WorkingSetting", QueryReports::WorkingSetting, 52}),
                         CaseName());

TEST_F(SimControllerTest, IgnoresFramesWithABadChecksumButLogsThem) {
  ReportBuffer frame = BuildCommandPacket(CMD_SAVE_PARAMETERS);
  frame[7] ^= 1;
  Send(frame, 8);
  ReportBuffer reply{};
  EXPECT_EQ(Read(reply).status, TransferStatus::TimedOut);
  ASSERT_EQ(controller->frames().size(), 1u);
  EXPECT_EQ(controller->frames()[0].writeLength, 8u);
}

TEST_F(SimControllerTest, SendsScriptedTouchesOnlyInCalibrationMode) {
  controller->QueueScript(TouchAt(100, 200, 1));
  ReportBuffer report{};
  EXPECT_EQ(Read(report).status, TransferStatus::TimedOut);
  Send(BuildCommandPacket(CMD_ENTER_CALIBRATION), 8);
  EXPECT_EQ(Next()[1], CMD_ENTER_CALIBRATION);
  const std::uint8_t expected[] = {TOUCH_DOWN, TOUCH_HOLD, TOUCH_UP};
  for (std::uint8_t event : expected) {
    const TouchSample sample = DecodeTouchSample(Next());
    EXPECT_EQ(sample.event, event);
    EXPECT_EQ(sample.x, 100);
    EXPECT_EQ(sample.y, 200);
  }
  EXPECT_TRUE(controller->scriptDone());
}

TEST_F(SimControllerTest, AnUnplugEndsReadsWithNoDataAndFailsWrites) {
  controller->Unplug();
  ReportBuffer report{};
  EXPECT_EQ(Read(report).bytesRead, 0u);
  EXPECT_EQ(port->Write(BuildCommandPacket(CMD_SAVE_PARAMETERS), 1000ms), TransferStatus::Failed);
  EXPECT_EQ(controller->Open(), nullptr);
  controller->Replug();
  EXPECT_FALSE(port->alive()) << "a handle from before the unplug stays dead";
  EXPECT_NE(controller->Open(), nullptr);
}

TEST_F(SimControllerTest, TheVirtualFingerFollowsTheRawMapping) {
  RawMapping mapping;
  mapping.originX = 100, mapping.spanX = 4000, mapping.originY = 300, mapping.spanY = 3000;
  mapping.mirrorY = true;
  controller->SetRawMapping(mapping);
  Send(BuildCommandPacket(CMD_ENTER_CALIBRATION), 8);
  Next();
  controller->PlaceFinger(0.25, 0.1);
  TouchSample down = DecodeTouchSample(Next());
  EXPECT_EQ(down.event, TOUCH_DOWN);
  EXPECT_EQ(down.x, 1100);
  EXPECT_EQ(down.y, 3000);
  EXPECT_EQ(DecodeTouchSample(Next()).event, TOUCH_HOLD);
  controller->LiftFinger();
  EXPECT_EQ(DecodeTouchSample(Next()).event, TOUCH_UP);
  ReportBuffer report{};
  EXPECT_EQ(Read(report).status, TransferStatus::TimedOut);
}

}  // namespace
