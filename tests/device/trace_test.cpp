// The frame trace: one whole line per completed transfer, with exactly the bytes that crossed the
// transport, whichever thread moved them.
#include "device/trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/device/link_fixture.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "5A 50 00 ..." for the frame's first eight bytes, then `zeros` zero bytes.
std::string Bytes(const std::string& first, std::size_t zeros) {
  std::string text = first;
  for (std::size_t i = 0; i < zeros; ++i) text += " 00";
  return text;
}

class TraceTest : public testing::Test, protected LinkFixture {
 protected:
  TraceTest()
      : LinkFixture(WithOutputReportLength(THIRTY_THREE_BYTES)), traced_(TraceTransfers(backend, trace_)) {
    backend.Add(SimInterface::For(controller));
  }
  void SetUp() override {
    ASSERT_TRUE(FindAndOpenDevice(
        *traced_, slot, [] { return true; }, Recorder()));
  }
  bool Request(std::uint8_t command) {
    ReportBuffer reply{};
    return SendRequest(services, slot.handle(), slot.caps(), BuildCommandPacket(command), reply);
  }

  std::ostringstream out_;
  FrameTrace trace_{out_};
  std::unique_ptr<HidBackend> traced_;
};

TEST_F(TraceTest, ShowsEachWriteWithItsLengthAndEachReadWhole) {
  ASSERT_TRUE(Request(CMD_SET_SWAP_XY));
  ASSERT_TRUE(SendSaveCommand(services, slot.handle()));
  EXPECT_EQ(Lines(out_.str()), (std::vector<std::string>{
                                   "> " + Bytes("5A 58 00 00 00 00 00 B2", 33 - 8),
                                   "< " + Bytes("A5 58", 64 - 2),
                                   "> 5A 70 00 00 00 00 00 CA",
                                   "< " + Bytes("A5 70", 64 - 2),
                               }));
}

TEST_F(TraceTest, ShowsAFailedWriteWithWhyAndNoReadThatDidNotComplete) {
  controller->InjectFault(CMD_SET_SWAP_XY, {FaultKind::WriteFailure});
  controller->InjectFault(CMD_SET_TOUCH_MODE, {FaultKind::ReadTimeout});
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::Unplug});
  EXPECT_FALSE(Request(CMD_SET_SWAP_XY));
  EXPECT_FALSE(Request(CMD_SET_TOUCH_MODE));
  Request(CMD_QUERY_PARAMETERS);
  // The read that timed out is not there; the read that an unplug completed without data is, with
  // no bytes.
  EXPECT_EQ(Lines(out_.str()), (std::vector<std::string>{
                                   "! " + Bytes("5A 58 00 00 00 00 00 B2", 33 - 8) + " (Input/output error)",
                                   "> " + Bytes("5A 37 00 00 00 00 00 91", 33 - 8),
                                   "> " + Bytes("5A 50 00 00 00 00 00 AA", 33 - 8),
                                   "<",
                               }));
}

// A late reply is discarded before the next request goes out; a touch that comes while the reply is
// awaited is passed over. Each has its own mark, apart from the reply's.
TEST_F(TraceTest, MarksDiscardedAndPassedOverReportsApartFromReplies) {
  using namespace std::chrono_literals;
  controller->InjectFault(CMD_SET_SWAP_XY, {FaultKind::SlowReply, 1100ms});
  EXPECT_FALSE(Request(CMD_SET_SWAP_XY));
  ASSERT_TRUE(Request(CMD_ENTER_CALIBRATION));
  // The touch comes 5 ms after the request, the reply 20 ms after it.
  controller->QueueScript({{ScriptStep::Kind::Report, TouchReport(TOUCH_DOWN, 0x123, 0x456)}});
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::SlowReply, 20ms});
  ASSERT_TRUE(Request(CMD_QUERY_PARAMETERS));

  const std::vector<std::string> lines = Lines(out_.str());
  ASSERT_EQ(lines.size(), 7u) << out_.str();
  EXPECT_EQ(lines[1], "- " + Bytes("A5 58", 64 - 2));
  EXPECT_EQ(lines[2].substr(0, 5), "> 5A ");
  EXPECT_EQ(lines[3], "< " + Bytes("A5 46", 64 - 2));
  EXPECT_EQ(lines[5], "~ " + Bytes("A5 00 00 81 23 01 56 04", 64 - 8));
  EXPECT_EQ(lines[6].substr(0, 8), "< A5 50 ");
}

// A stream that takes each character on its own and lets other threads run in between: two
// writers without a lock would mix their lines almost at once.
class CharByCharBuffer : public std::stringbuf {
 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) {
      sputc(s[i]);
      std::this_thread::yield();
    }
    return n;
  }
};

TEST(FrameTrace, LinesFromTwoThreadsStayWhole) {
  CharByCharBuffer buffer;
  std::ostream out(&buffer);
  FrameTrace trace(out);
  const std::vector<std::uint8_t> written(8, 0x5A), read(8, 0xA5);
  constexpr int PER_THREAD = 200;
  std::thread writer([&] {
    for (int i = 0; i < PER_THREAD; ++i) trace.Written(written);
  });
  for (int i = 0; i < PER_THREAD; ++i) trace.Read(read);
  writer.join();

  const std::vector<std::string> lines = Lines(buffer.str());
  ASSERT_EQ(lines.size(), 2u * PER_THREAD);
  for (const std::string& line : lines)
    ASSERT_TRUE(line == "> 5A 5A 5A 5A 5A 5A 5A 5A" || line == "< A5 A5 A5 A5 A5 A5 A5 A5") << line;
}

}  // namespace
