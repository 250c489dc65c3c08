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

TEST_F(TraceTest, ShowsOnlyTransfersThatCompleted) {
  controller->InjectFault(CMD_SET_SWAP_XY, {FaultKind::WriteFailure});
  controller->InjectFault(CMD_SET_TOUCH_MODE, {FaultKind::ReadTimeout});
  controller->InjectFault(CMD_QUERY_PARAMETERS, {FaultKind::Unplug});
  EXPECT_FALSE(Request(CMD_SET_SWAP_XY));
  EXPECT_FALSE(Request(CMD_SET_TOUCH_MODE));
  Request(CMD_QUERY_PARAMETERS);
  // The write that failed is not there, nor the read that timed out; the read that an unplug
  // completed without data is, with no bytes.
  EXPECT_EQ(Lines(out_.str()), (std::vector<std::string>{
                                   "> " + Bytes("5A 37 00 00 00 00 00 91", 33 - 8),
                                   "> " + Bytes("5A 50 00 00 00 00 00 AA", 33 - 8),
                                   "<",
                               }));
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
