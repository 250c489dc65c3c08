/*
 * Drives the simulated controller through the ports it opens: a frame is written, the controller
 * acts on it and queues a reply, and a read takes the oldest report from that port's queue.
 * Replies stay queued until they are read, so a test that skips one meets it at its next read.
 * Waiting happens on a FakeClock shared with the controller, so a read that times out moves
 * simulated time forward and can bring a delayed reply closer. Faults are injected before the
 * command they are meant for. The last part compares the report sizes and capabilities of the
 * simulation with those its report descriptor declares.
 */
#include "sim/controller.h"

#include <gtest/gtest.h>

#include "device/report_descriptor.h"
#include "sim/descriptor.h"
#include "sim/fake_clock.h"
#include "sim/sim_backend.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::chrono_literals;

class SimControllerTest : public testing::Test {
 protected:
  // `length` is how much of the buffer goes out; short commands are sent as 8 bytes. A failed
  // ASSERT leaves only this helper, so the test carries on after it.
  void Send(const ReportBuffer& frame, std::size_t length = 64) {
    ASSERT_EQ(port->Write({frame.data(), length}, 1000ms).status, TransferStatus::Completed);
  }
  ReadOutcome Read(ReportBuffer& buffer) { return port->Read(buffer, 1000ms); }
  // Takes one report that must be there. On a failed read the test is marked as failed and the
  // buffer comes back without a valid reply, so the checks after it may fail as well.
  ReportBuffer Next() {
    ReportBuffer buffer{};
    EXPECT_EQ(Read(buffer).status, TransferStatus::Completed);
    return buffer;
  }

  // Declared before the controller, which is constructed with it: members are built in this order
  // and destroyed in reverse.
  FakeClock clock;
  std::shared_ptr<SimController> controller = std::make_shared<SimController>(ControllerDescription{}, clock);
  std::shared_ptr<SimPort> port = controller->Open();
};

TEST_F(SimControllerTest, AppliesSettingsAndRevertsToTheSavedBlockOnPowerCycle) {
  Send(BuildCommandPacket(CMD_SET_SWAP_XY, 0, 1));
  EXPECT_EQ(Next()[1], CMD_SET_SWAP_XY);
  EXPECT_EQ(controller->current().swapXY, 1);
  // The swap was set but never saved, so the power cycle goes back to the saved block, where it is
  // 0.
  controller->PowerCycle();
  EXPECT_EQ(controller->current().swapXY, 0);

  // The offset -5 is held as an unsigned 16-bit value, 65536 - 5 = 0xFFFB. The replies to this
  // frame and the save are left unread, since settings take effect when the frame is written.
  Send(BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, {2058, -5, 1}));
  Send(BuildCommandPacket(CMD_SAVE_PARAMETERS), 8);
  controller->PowerCycle();
  EXPECT_EQ(controller->current().xScale, 2058);
  EXPECT_EQ(controller->current().xOffset, 0xFFFB);
  EXPECT_EQ(controller->current().xMirror, 1);
}

// The two models differ only between a set and its save: one answers a query from the saved
// setting, the other from the one in use.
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
  // Reads the reply straight after the write, so no old reply is left to be taken for the next
  // one. It uses EXPECT because ASSERT cannot be used in a lambda that returns a value.
  const auto exchange = [&](const ReportBuffer& frame, std::size_t length) {
    EXPECT_EQ(port->Write({frame.data(), length}, 1000ms).status, TransferStatus::Completed);
    ReportBuffer reply{};
    EXPECT_EQ(port->Read(reply, 1000ms).status, TransferStatus::Completed);
    return reply;
  };
  const auto query = [&] {
    return DecodeParameterBlock(exchange(BuildCommandPacket(CMD_QUERY_PARAMETERS), 64));
  };

  exchange(BuildCommandPacket(CMD_SET_RIGHT_CLICK, 0, 52), 64);
  // Each call of query() is a new exchange with the controller. This one makes sure the block
  // decodes before the lines below dereference the result.
  ASSERT_TRUE(query());
  // With 52 set but not saved, RetainedSetting still answers 0 and WorkingSetting already answers
  // 52. After the save both answer 52.
  EXPECT_EQ(query()->rightClickCode, GetParam().rightClickBeforeSave);
  exchange(BuildCommandPacket(CMD_SAVE_PARAMETERS), 8);
  EXPECT_EQ(query()->rightClickCode, 52);
  // Setting and saving the right-click code must leave the rest of the block at its defaults.
  EXPECT_EQ(query()->xScale, DEFAULT_AXIS_SCALE);
}

INSTANTIATE_TEST_SUITE_P(SimController, QueryModels,
                         testing::Values(QueryCase{"RetainedSetting", QueryReports::RetainedSetting, 0},
                                         QueryCase{"WorkingSetting", QueryReports::WorkingSetting, 52}),
                         CaseName());

TEST_F(SimControllerTest, IgnoresFramesWithABadChecksumButLogsThem) {
  ReportBuffer frame = BuildCommandPacket(CMD_SAVE_PARAMETERS);
  // Flipping one bit in the last of the 8 bytes sent makes the checksum wrong. The write itself
  // still completes; the only signs of the rejection are the missing reply and the frame in the
  // log.
  frame[7] ^= 1;
  Send(frame, 8);
  ReportBuffer reply{};
  EXPECT_EQ(Read(reply).status, TransferStatus::TimedOut);
  ASSERT_EQ(controller->frames().size(), 1u);
  EXPECT_EQ(controller->frames()[0].writeLength, 8u);
}

TEST_F(SimControllerTest, SendsScriptedTouchesOnlyInCalibrationMode) {
  // Queued before calibration mode is entered: the script must wait rather than be sent or lost,
  // so the first read times out.
  controller->QueueScript(TouchAt(100, 200, 1));
  ReportBuffer report{};
  EXPECT_EQ(Read(report).status, TransferStatus::TimedOut);
  Send(BuildCommandPacket(CMD_ENTER_CALIBRATION), 8);
  // The echo of the command comes ahead of the first touch and has to be read first, or it would
  // be decoded as a touch sample.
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

// As hidraw_read() and hidraw_write() once the device is gone: what was queued is still handed
// out, then reads fail with EIO; writes fail at once.
TEST_F(SimControllerTest, AnUnplugLeavesWhatWasQueuedThenFailsReadsAndWrites) {
  // Its reply is already queued when the device goes away, so it can still be read afterwards;
  // only the read after that fails.
  Send(BuildCommandPacket(CMD_SET_SWAP_XY, 0, 1));
  controller->Unplug();
  EXPECT_EQ(Next()[1], CMD_SET_SWAP_XY);
  ReportBuffer report{};
  const ReadOutcome gone = Read(report);
  EXPECT_EQ(gone.status, TransferStatus::Failed);
  EXPECT_EQ(gone.bytesRead, 0u);
  EXPECT_EQ(gone.error, std::errc::io_error);
  const WriteOutcome refused = port->Write(BuildCommandPacket(CMD_SAVE_PARAMETERS), 1000ms);
  EXPECT_EQ(refused.status, TransferStatus::Failed);
  EXPECT_EQ(refused.error, std::errc::no_such_device);
  // While unplugged the controller hands out no port. Replugging allows new ones but does not
  // revive the old, so a client has to open again.
  EXPECT_EQ(controller->Open(), nullptr);
  controller->Replug();
  EXPECT_FALSE(port->alive()) << "a handle from before the unplug stays dead";
  EXPECT_NE(controller->Open(), nullptr);
}

TEST_F(SimControllerTest, TheVirtualFingerFollowsTheRawMapping) {
  RawMapping mapping;
  // Raw value = origin + fraction * span. For x that is 100 + 0.25 * 4000 = 1100. The mirrored y
  // uses 1 - 0.1, so 300 + 0.9 * 3000 = 3000; unmirrored it would be 600.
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
  // Lifting the finger sends a single TOUCH_UP and then nothing more, as the timed-out read below
  // shows.
  controller->LiftFinger();
  EXPECT_EQ(DecodeTouchSample(Next()).event, TOUCH_UP);
  ReportBuffer report{};
  EXPECT_EQ(Read(report).status, TransferStatus::TimedOut);
}

// The kernel keeps 63 reports per open file and throws away those that find the queue full.
TEST_F(SimControllerTest, EachOpenQueuesSixtyThreeReportsAndDropsTheNewest) {
  ControllerDescription description;
  description.touchCollectionIds = {0x01};
  auto sharing = std::make_shared<SimController>(description, clock);
  std::shared_ptr<SimPort> first = sharing->Open(), second = sharing->Open();
  // Asks for 100 touch reports, more than the 63 a queue holds, with both ports already open and
  // neither being read.
  sharing->TouchScreen(100);
  // Each port has its own queue: emptying the first must leave all 63 reports waiting in the
  // second.
  for (const std::shared_ptr<SimPort>& open : {first, second}) {
    for (std::uint16_t i = 0; i < HIDRAW_QUEUE_CAPACITY; ++i) {
      ReportBuffer report{};
      ASSERT_EQ(open->Read(report, 0ms).bytesRead, TOUCH_COLLECTION_REPORT_SIZE);
      // Bytes 2 and 3 hold a running number, low byte first. Reading 0 to 62 in order shows that
      // the later reports were dropped, not the earlier ones.
      EXPECT_EQ(report[2] | report[3] << 8, i) << "the oldest are kept, in order";
    }
    ReportBuffer report{};
    EXPECT_EQ(open->Read(report, 0ms).status, TransferStatus::TimedOut);
  }
}

TEST_F(SimControllerTest, ALateReplyStaysQueuedForWhoeverReadsNext) {
  // The reply is due after 1300 ms. The first read gives up after 1000 ms and the sleep adds the
  // missing 300, so the reply is queued just before the save is sent.
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::SlowReply, 1300ms});
  Send(BuildCommandPacket(CMD_QUERY_PARAMETERS));
  ReportBuffer report{};
  EXPECT_EQ(Read(report).status, TransferStatus::TimedOut);
  clock.SleepFor(300ms);
  Send(BuildCommandPacket(CMD_SAVE_PARAMETERS), 8);
  EXPECT_EQ(Next()[1], CMD_QUERY_PARAMETERS) << "it arrived before the save's reply";
  EXPECT_EQ(Next()[1], CMD_SAVE_PARAMETERS);
}

TEST_F(SimControllerTest, AReadErrorComesAheadOfTheReply) {
  // The fault takes up one read and does not replace the reply, so a client that reads again after
  // the interruption still gets its answer.
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::ReadError, {}, std::errc::interrupted});
  Send(BuildCommandPacket(CMD_QUERY_PARAMETERS));
  ReportBuffer report{};
  const ReadOutcome failed = Read(report);
  EXPECT_EQ(failed.status, TransferStatus::Failed);
  EXPECT_EQ(failed.error, std::errc::interrupted);
  EXPECT_EQ(Next()[1], CMD_QUERY_PARAMETERS);
}

// `taken` tells whether the controller received the frame at all. A withdrawn write leaves neither
// a log entry nor a reply.
struct SlowWriteCase {
  const char* name;
  std::chrono::milliseconds wait;
  TransferStatus status;
  bool taken;
};

class SlowWrites : public SimControllerTest, public testing::WithParamInterface<SlowWriteCase> {};

// A wait that runs out first withdraws the write, as a cancelled transfer.
TEST_P(SlowWrites, AreTakenOnlyWithinTheWait) {
  // The write needs 1300 ms: a wait of 1000 ms runs out first and withdraws it, while one of 5000
  // ms lets it complete.
  controller->InjectFault(CMD_SAVE_PARAMETERS, {FaultKind::SlowWrite, 1300ms});
  const ReportBuffer save = BuildCommandPacket(CMD_SAVE_PARAMETERS);
  EXPECT_EQ(port->Write({save.data(), 8}, GetParam().wait).status, GetParam().status);
  EXPECT_EQ(controller->frames().size(), GetParam().taken ? 1u : 0u);
  ReportBuffer report{};
  EXPECT_EQ(Read(report).status, GetParam().taken ? TransferStatus::Completed : TransferStatus::TimedOut);
}

INSTANTIATE_TEST_SUITE_P(Sim, SlowWrites,
                         testing::Values(SlowWriteCase{"withdrawn", 1000ms, TransferStatus::TimedOut, false},
                                         SlowWriteCase{"takenLate", 5000ms, TransferStatus::Completed, true}),
                         CaseName());

// HidCaps counts a byte for the report id even when the device uses none, so an unnumbered length
// of 65 means 64 bytes on the wire and 33 means 32. With ids the byte is really sent, and 64 stays
// 64.
struct ReportSizeCase {
  const char* name;
  bool numbered;
  std::uint16_t inputReportLength;  // as HidCaps counts it
  std::size_t onTheWire;
};

class ReportSizes : public testing::TestWithParam<ReportSizeCase> {};

// Reports are as long as the descriptor declares them, the reply header first either way.
TEST_P(ReportSizes, FollowTheDescriptor) {
  ControllerDescription description;
  description.numberedReports = GetParam().numbered;
  description.inputReportLength = GetParam().inputReportLength;
  FakeClock clock;
  auto controller = std::make_shared<SimController>(description, clock);
  std::shared_ptr<SimPort> port = controller->Open();
  const ReportBuffer query = BuildCommandPacket(CMD_QUERY_PARAMETERS);
  ASSERT_EQ(port->Write(query, 1000ms).status, TransferStatus::Completed);
  // Larger than the longest report here, so bytesRead shows the report's own size and not the
  // limit of the buffer.
  std::array<std::uint8_t, 128> report{};
  EXPECT_EQ(port->Read(report, 1000ms).bytesRead, GetParam().onTheWire);
  EXPECT_EQ(report[0], REPLY_HEADER);
  EXPECT_EQ(report[1], CMD_QUERY_PARAMETERS);
}

INSTANTIATE_TEST_SUITE_P(Sim, ReportSizes,
                         testing::Values(ReportSizeCase{"numbered", true, 64, 64},
                                         // Without ids the 64 bytes are all data.
                                         ReportSizeCase{"unnumbered", false, 65, 64},
                                         ReportSizeCase{"unnumberedShort", false, 33, 32}),
                         CaseName());

// The in-process backend describes the controller's collection as its descriptor does.
TEST_P(ReportSizes, TheInProcessCapsAreTheDescriptors) {
  ControllerDescription description;
  description.numberedReports = GetParam().numbered;
  description.inputReportLength = GetParam().inputReportLength;
  // Once one report has an id, HID requires ids on all of them. The touch collection with id 1 is
  // therefore added only in the numbered case.
  description.touchCollectionIds =
      GetParam().numbered ? std::vector<std::uint8_t>{0x01} : std::vector<std::uint8_t>{};
  const std::vector<std::uint8_t> descriptor = ControllerReportDescriptor(description);
  const std::vector<CollectionCaps> parsed = ParseReportDescriptor(descriptor.data(), descriptor.size());
  // Must stop the test when nothing was parsed, as back() on an empty vector is undefined.
  ASSERT_FALSE(parsed.empty());
  // The command collection comes last in the descriptor, after a touch collection if there is one,
  // so back() finds it in both layouts.
  const CollectionCaps& command = parsed.back();
  const HidCaps caps = SimInterface::For(std::make_shared<SimController>(description)).caps;
  EXPECT_EQ(caps.usagePage, command.usagePage);
  EXPECT_EQ(caps.usage, command.usage);
  EXPECT_EQ(caps.inputReportByteLength, command.inputReportByteLength);
  EXPECT_EQ(caps.outputReportByteLength, command.outputReportByteLength);
}

}  // namespace
