/*
 * Sends commands to a controller opened through discovery and checks the bytes written, the reply,
 * the messages shown and the time taken. A transaction discards reports already queued, writes the
 * frame, pauses and reads a reply that must echo the command. Most tests use the simulated
 * controller on virtual time, so a pause or timeout is read off the clock and not waited for. Two
 * hand-written connections produce what is wanted of the device elsewhere: a report shorter than
 * the buffer and a handle that never stops completing reads. The last test runs transfers on one
 * thread while another keeps replacing the handle.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/device/link_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/transfer_faults.h"

namespace {

using namespace std::chrono_literals;

class Transfers : public testing::Test, protected LinkFixture {
 protected:
  void SetUp() override {
    backend.Add(SimInterface::For(controller));
    // A fatal failure in SetUp keeps the test body from running without a handle.
    ASSERT_TRUE(Discover());
  }
  // Writes 64 bytes; the save below goes out with only eight on the same controller.
  bool Query(ReportBuffer& reply) {
    return Transact(services, slot.handle(), BuildCommandPacket(CMD_QUERY_PARAMETERS), 64, reply);
  }
};

// The pause is all that moves the clock: the simulated write and read take no virtual time when
// the reply is ready.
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

class TransactUnderFaults : public Transfers, public testing::WithParamInterface<TransferFaultCase> {};

// On virtual time the transaction also takes exactly as long as the rules say.
TEST_P(TransactUnderFaults, GivesTheRuleResultAndMessage) {
  const TransferFaultCase& c = GetParam();
  controller->InjectFault(CMD_QUERY_PARAMETERS, c.fault);
  ReportBuffer reply{};
  EXPECT_EQ(Query(reply), c.succeeds);
  EXPECT_EQ(messages, c.messages);
  EXPECT_EQ(clock.Elapsed(), c.elapsed);
}

INSTANTIATE_TEST_SUITE_P(Link, TransactUnderFaults, testing::ValuesIn(TransferFaults()), CaseName());

TEST_F(Transfers, AFailedReadLeavesTheReplyBufferAsItWas) {
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::ReadTimeout});
  ReportBuffer reply{};
  // A recognizable pattern, so that a buffer cleared or partly written by the failed read would
  // show.
  reply.fill(0x11);
  EXPECT_FALSE(Query(reply));
  for (std::uint8_t byte : reply) EXPECT_EQ(byte, 0x11);
}

// The reply is left in the buffer although the transaction fails. Its header is right and its
// second byte is the command's complement, so that second byte is what the echo check rejects.
TEST_F(Transfers, AReplyWithoutTheEchoIsHandedOverAsRead) {
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::NoEcho});
  ReportBuffer reply{};
  EXPECT_FALSE(Query(reply));
  EXPECT_EQ(reply[0], REPLY_HEADER);
  EXPECT_EQ(reply[1], static_cast<std::uint8_t>(~CMD_QUERY_PARAMETERS));
}

// An unplugged device is not an error to a read: it completes at once and decodes as an empty
// sample. The 0x22 fill proves that the zeros come from the read and were not there before.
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
  // A mark that must survive, since a timeout leaves the buffer untouched.
  report[5] = 7;
  EXPECT_EQ(ReadReport(slot.handle(), report), DEVICE_TRANSFER_TIMEOUT);
  EXPECT_EQ(report[5], 7);
  EXPECT_EQ(clock.Elapsed(), 1000ms);
}

TEST(TransfersWithoutDevice, FailAtOnceWithTheWriteMessage) {
  LinkFixture link;
  ReportBuffer reply{};
  EXPECT_FALSE(Transact(link.services, nullptr, BuildCommandPacket(CMD_QUERY_PARAMETERS), 64, reply));
  EXPECT_EQ(link.messages, std::vector<RecordedMessage>{WRITE_FAILED});
  EXPECT_EQ(ReadReport(nullptr, reply), DEVICE_TRANSFER_FAILED);
  EXPECT_EQ(WriteReport(nullptr, reply.data(), 8), DEVICE_TRANSFER_FAILED);
}

// A short report counts as completed: what did not arrive reads as zero.
class ShortReportConnection final : public HidConnection {
 public:
  // Identity and capabilities are of no use here, because the connection is handed straight to an
  // OpenDevice and never goes through discovery.
  std::optional<HidAttributes> Attributes() override { return std::nullopt; }
  std::optional<HidCaps> Capabilities() override { return std::nullopt; }
  std::optional<std::u16string> SerialNumber() override { return std::nullopt; }
  WriteOutcome Write(std::span<const std::uint8_t>, std::chrono::milliseconds) override {
    return {TransferStatus::Completed, {}};
  }
  ReadOutcome Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds) override {
    std::fill(buffer.begin(), buffer.end(), 0xEE);  // garbage past what "arrived"
    buffer[0] = REPLY_HEADER;
    buffer[1] = CMD_SAVE_PARAMETERS;
    // Reports two bytes as arrived although the whole buffer was written, so the caller has to go
    // by this count.
    return {TransferStatus::Completed, 2, {}};
  }
};

TEST(ShortReports, AreZeroFilledPastWhatArrived) {
  auto device =
      std::make_shared<OpenDevice>(std::make_unique<ShortReportConnection>(), std::make_shared<FairMutex>());
  ReportBuffer report{};
  ASSERT_EQ(ReadReport(device, report), DEVICE_TRANSFER_OK);
  EXPECT_EQ(report[0], REPLY_HEADER);
  EXPECT_EQ(report[1], CMD_SAVE_PARAMETERS);
  // From index 2 on, each 0xEE must have been replaced by zero.
  for (std::size_t i = 2; i < report.size(); ++i) EXPECT_EQ(report[i], 0) << i;
}

// A handle that never runs dry: every read, waiting or not, completes at once; with a report that
// echoes the last write, or, as after an unplug, without data.
class EndlessConnection final : public HidConnection {
 public:
  explicit EndlessConnection(bool withData) : withData_(withData) {}
  std::optional<HidAttributes> Attributes() override { return std::nullopt; }
  std::optional<HidCaps> Capabilities() override { return std::nullopt; }
  std::optional<std::u16string> SerialNumber() override { return std::nullopt; }
  WriteOutcome Write(std::span<const std::uint8_t> data, std::chrono::milliseconds) override {
    // The command is the second byte of a frame, so a write must hold at least two bytes.
    lastCommand_ = data[1];
    return {TransferStatus::Completed, {}};
  }
  ReadOutcome Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait) override {
    // A wait of zero marks a read that only empties the queue; the read for the reply waits and is
    // not counted.
    if (wait == 0ms) ++readsWithoutWaiting;
    if (!withData_) return ReadFailure(std::make_error_code(std::errc::no_such_device));
    buffer[0] = REPLY_HEADER;
    buffer[1] = lastCommand_;
    return {TransferStatus::Completed, buffer.size(), {}};
  }
  int readsWithoutWaiting = 0;

 private:
  bool withData_;
  // Zero until the first write, so reports drained before the request do not carry its command.
  std::uint8_t lastCommand_ = 0;
};

struct EndlessCase {
  const char* name;
  bool withData;
  bool echoed;
  // Inclusive bounds on the reads made without waiting.
  int leastDrained, mostDrained;
};

class EndlessHandles : public testing::TestWithParam<EndlessCase> {};

// The reports queued before a request are discarded, but a handle that never runs dry cannot hold
// the transaction.
TEST_P(EndlessHandles, DoNotHoldTheTransaction) {
  const EndlessCase& c = GetParam();
  auto endless = std::make_unique<EndlessConnection>(c.withData);
  // Taken before the pointer is moved away. It stays valid because the device then owns the
  // connection and lives to the end of the test.
  EndlessConnection& connection = *endless;
  auto device = std::make_shared<OpenDevice>(std::move(endless), std::make_shared<FairMutex>());
  LinkFixture link;
  ReportBuffer reply{};
  EXPECT_EQ(Transact(link.services, device, BuildCommandPacket(CMD_QUERY_PARAMETERS), 64, reply), c.echoed);
  EXPECT_GE(connection.readsWithoutWaiting, c.leastDrained);
  EXPECT_LE(connection.readsWithoutWaiting, c.mostDrained);
  // A missing echo fails the transaction without a message, as the unplugged case shows.
  EXPECT_TRUE(link.messages.empty());
}

// With endless data only a limit can stop the drain, so the lower bound makes sure a full queue is
// cleared and the upper one that it ends. Without data the first read already ends it, hence
// exactly 1.
INSTANTIATE_TEST_SUITE_P(Link, EndlessHandles,
                         testing::Values(
                             // At least a whole hidraw queue goes, and then the drain stops.
                             EndlessCase{"streaming", true, true, static_cast<int>(HIDRAW_QUEUE_CAPACITY),
                                         1000},
                             // A read without data says there is nothing more to take.
                             EndlessCase{"unplugged", false, false, 1, 1}),
                         CaseName());

// A transfer that holds its own reference survives a discovery that replaces the handle, and
// the two never interleave on the device.
TEST(HandleReplacement, RacesSafelyWithTransfers) {
  auto controller = std::make_shared<SimController>(ControllerDescription{}, SystemClock());
  SimBackend backend;
  backend.Add(SimInterface::For(controller));
  DeviceSlot slot;
  const auto discover = [&] {
    return FindAndOpenDevice(
        backend, slot, [] { return true; }, nullptr);
  };
  ASSERT_TRUE(discover());
  LinkServices services;
  // Only the pauses of the transactions run on this clock. In real time, 200 of them at 50 ms each
  // would take 10 seconds.
  FakeClock fastPauses;
  services.clock = &fastPauses;
  std::atomic<int> failures{0};
  std::thread transfers([&] {
    for (int i = 0; i < 200; ++i) {
      ReportBuffer reply{};
      // The handle returned by the slot is a shared reference that lasts until the call ends, so a
      // replacement in the meantime can't close the device under the transfer.
      if (!Transact(services, slot.handle(), BuildCommandPacket(CMD_QUERY_PARAMETERS), 64, reply)) ++failures;
    }
  });
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(discover());
  // The count is final only once the thread has finished.
  transfers.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
