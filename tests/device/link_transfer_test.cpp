#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/device/link_fixture.h"

namespace {

using namespace std::chrono_literals;

const std::string WRITE_TIMEOUT = "Can't write to the device. \"DEVICE_TRANSFER_TIMEOUT\"";
const std::string WRITE_FAILED = "Can't write to the device. \"DEVICE_TRANSFER_FAILED\"";
const std::string READ_TIMEOUT = "Can't read from the device. \"DEVICE_TRANSFER_TIMEOUT\"";
const std::string READ_FAILED = "Can't read from the device. \"DEVICE_TRANSFER_FAILED\"";

class Transfers : public testing::Test, protected LinkFixture {
 protected:
  void SetUp() override {
    backend.Add(SimInterface::For(controller));
    ASSERT_TRUE(Discover());
  }
  bool Query(ReportBuffer& reply) {
    return Transact(services, slot.handle(), BuildCommandPacket(CMD_QUERY_PARAMETERS), 64, reply);
  }
};

TEST_F(Transfers, TransactWritesPausesFiftyMillisecondsAndChecksTheEcho) {
  ReportBuffer reply{};
  EXPECT_TRUE(Query(reply));
  EXPECT_EQ(clock.Elapsed(), 50ms);
  EXPECT_TRUE(DecodeParameterBlock(reply));
  ASSERT_EQ(controller->frames().size(), 1u);
  EXPECT_EQ(controller->frames()[0].Hex8(), "5A 50 00 00 00 00 00 AA");
  EXPECT_EQ(controller->frames()[0].writeLength, 64u);
  EXPECT_TRUE(messages.empty());
}

TEST_F(Transfers, SaveGoesOutAsEightBytes) {
  EXPECT_TRUE(SendSaveCommand(services, slot.handle()));
  ASSERT_EQ(controller->frames().size(), 1u);
  EXPECT_EQ(controller->frames()[0].Hex8(), "5A 70 00 00 00 00 00 CA");
  EXPECT_EQ(controller->frames()[0].writeLength, 8u);
}

struct FaultCase {
  const char* name;
  FaultKind kind;
  std::chrono::milliseconds delay;
  bool succeeds;
  std::vector<std::string> messages;
  std::chrono::milliseconds elapsed;
};

class TransactUnderFaults : public Transfers, public testing::WithParamInterface<FaultCase> {};

TEST_P(TransactUnderFaults, GivesTheRuleResultAndMessage) {
  const FaultCase& c = GetParam();
  controller->InjectFault(CMD_QUERY_PARAMETERS, {c.kind, c.delay});
  ReportBuffer reply{};
  EXPECT_EQ(Query(reply), c.succeeds);
  std::vector<std::string> texts;
  for (const auto& m : messages) {
    texts.push_back(m.text);
    EXPECT_EQ(m.icon, MessageIcon::Warning);
  }
  EXPECT_EQ(texts, c.messages);
  EXPECT_EQ(clock.Elapsed(), c.elapsed);
}

INSTANTIATE_TEST_SUITE_P(
    Link, TransactUnderFaults,
    testing::Values(FaultCase{"writeFails", FaultKind::WriteFailure, 0ms, false, {WRITE_FAILED}, 0ms},
                    FaultCase{"writeTimesOut", FaultKind::WriteTimeout, 0ms, false, {WRITE_TIMEOUT}, 1000ms},
                    FaultCase{"readTimesOut", FaultKind::ReadTimeout, 0ms, false, {READ_TIMEOUT}, 1050ms},
                    // 999 ms after the read starts is still in time; 1000 ms is not.
                    FaultCase{"replyJustInTime", FaultKind::SlowReply, 1049ms, true, {}, 1049ms},
                    FaultCase{"replyTooLate", FaultKind::SlowReply, 1050ms, false, {READ_TIMEOUT}, 1050ms},
                    FaultCase{"noEcho", FaultKind::NoEcho, 0ms, false, {}, 50ms},
                    // A wrong header still echoes: the transaction succeeds, the block does not decode.
                    FaultCase{"wrongHeader", FaultKind::WrongHeader, 0ms, true, {}, 50ms},
                    // An empty completion has no echo: it fails silently.
                    FaultCase{"emptyReply", FaultKind::EmptyReply, 0ms, false, {}, 50ms}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transfers, AFailedReadLeavesTheReplyBufferAsItWas) {
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::ReadTimeout});
  ReportBuffer reply{};
  reply.fill(0x11);
  EXPECT_FALSE(Query(reply));
  for (std::uint8_t byte : reply) EXPECT_EQ(byte, 0x11);
}

TEST_F(Transfers, AReplyWithoutTheEchoIsHandedOverAsRead) {
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::NoEcho});
  ReportBuffer reply{};
  EXPECT_FALSE(Query(reply));
  EXPECT_EQ(reply[0], REPLY_HEADER);
  EXPECT_EQ(reply[1], static_cast<std::uint8_t>(~CMD_QUERY_PARAMETERS));
}

TEST_F(Transfers, AReadAfterAnUnplugCompletesWithSixtyFourZeros) {
  controller->Unplug();
  ReportBuffer report;
  report.fill(0x22);
  EXPECT_EQ(ReadReport(slot.handle(), report), DEVICE_TRANSFER_OK);
  EXPECT_TRUE(DecodeTouchSample(report).empty);
  EXPECT_EQ(clock.Elapsed(), 0ms);
}

TEST_F(Transfers, AWriteAfterAnUnplugFailsAtOnce) {
  controller->Unplug();
  const ReportBuffer frame = BuildCommandPacket(CMD_SAVE_PARAMETERS);
  EXPECT_EQ(WriteReport(slot.handle(), frame.data(), 8), DEVICE_TRANSFER_FAILED);
}

TEST_F(Transfers, ReadReportTimesOutWhenNothingComes) {
  ReportBuffer report{};
  report[5] = 7;
  EXPECT_EQ(ReadReport(slot.handle(), report), DEVICE_TRANSFER_TIMEOUT);
  EXPECT_EQ(report[5], 7);
  EXPECT_EQ(clock.Elapsed(), 1000ms);
}

TEST(TransfersWithoutDevice, FailAtOnceWithTheWriteMessage) {
  LinkFixture link;
  ReportBuffer reply{};
  EXPECT_FALSE(Transact(link.services, nullptr, BuildCommandPacket(CMD_QUERY_PARAMETERS), 64, reply));
  EXPECT_EQ(link.messages, (std::vector<RecordedMessage>{{WRITE_FAILED, MessageIcon::Warning}}));
  EXPECT_EQ(ReadReport(nullptr, reply), DEVICE_TRANSFER_FAILED);
  EXPECT_EQ(WriteReport(nullptr, reply.data(), 8), DEVICE_TRANSFER_FAILED);
}

// A short report counts as completed: what did not arrive reads as zero.
class ShortReportConnection final : public HidConnection {
 public:
  std::optional<HidAttributes> Attributes() override { return std::nullopt; }
  std::optional<HidCaps> Capabilities() override { return std::nullopt; }
  std::optional<std::u16string> SerialNumber() override { return std::nullopt; }
  TransferStatus Write(std::span<const std::uint8_t>, std::chrono::milliseconds) override {
    return TransferStatus::Completed;
  }
  ReadOutcome Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds) override {
    std::fill(buffer.begin(), buffer.end(), 0xEE);  // garbage past what "arrived"
    buffer[0] = REPLY_HEADER;
    buffer[1] = CMD_SAVE_PARAMETERS;
    return {TransferStatus::Completed, 2};
  }
};

TEST(ShortReports, AreZeroFilledPastWhatArrived) {
  auto device = std::make_shared<OpenDevice>(std::make_unique<ShortReportConnection>(), std::make_shared<FairMutex>());
  ReportBuffer report{};
  ASSERT_EQ(ReadReport(device, report), DEVICE_TRANSFER_OK);
  EXPECT_EQ(report[0], REPLY_HEADER);
  EXPECT_EQ(report[1], CMD_SAVE_PARAMETERS);
  for (std::size_t i = 2; i < report.size(); ++i) EXPECT_EQ(report[i], 0) << i;
}

// A transfer that holds its own reference survives a discovery that replaces the handle, and
// the two never interleave on the device.
TEST(HandleReplacement, RacesSafelyWithTransfers) {
  auto controller = std::make_shared<SimController>(ControllerDescription{}, SystemClock());
  SimBackend backend;
  backend.Add(SimInterface::For(controller));
  DeviceSlot slot;
  const auto discover = [&] { return FindAndOpenDevice(backend, slot, [] { return true; }, nullptr); };
  ASSERT_TRUE(discover());
  LinkServices services;
  FakeClock fastPauses;
  services.clock = &fastPauses;
  std::atomic<int> failures{0};
  std::thread transfers([&] {
    for (int i = 0; i < 200; ++i) {
      ReportBuffer reply{};
      if (!Transact(services, slot.handle(), BuildCommandPacket(CMD_QUERY_PARAMETERS), 64, reply)) ++failures;
    }
  });
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(discover());
  transfers.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
