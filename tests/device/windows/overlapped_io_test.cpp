// Bounded overlapped transfers, over a named pipe in message mode: as a HID handle does, it hands
// over one whole message per read and leaves a read pending until one comes.
#include "device/windows/overlapped_io.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Runs OverlappedIo against a real named pipe: SetUp joins the two ends, the tests hand client_ to
// OverlappedIo and play the device on server_. What Send writes crosses as one message and comes
// back as the status, byte count and buffer of a read; the write test goes the other way and reads
// server_ directly. The table at the end needs no pipe and checks which Windows codes
// MeansDeviceGone takes for a removal.
class OverlappedIoTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps two runs at the same time from meeting on one name, as the pipe allows
    // a single instance.
    const std::wstring name = L"\\\\.\\pipe\\tactora-overlapped-" + std::to_wstring(::GetCurrentProcessId());
    server_ =
        ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                           PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(server_, INVALID_HANDLE_VALUE) << ::GetLastError();
    client_ = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OVERLAPPED, nullptr);
    ASSERT_NE(client_, INVALID_HANDLE_VALUE) << ::GetLastError();
    // A client end opens in byte mode even on a message pipe. Without this switch a read could
    // join two reports, and the message boundaries the tests count on would be lost.
    DWORD mode = PIPE_READMODE_MESSAGE;
    ASSERT_TRUE(::SetNamedPipeHandleState(client_, &mode, nullptr, nullptr));
  }
  void TearDown() override {
    // TearDown also runs after an ASSERT has stopped SetUp halfway, so either handle may never
    // have been opened.
    if (client_ != INVALID_HANDLE_VALUE) ::CloseHandle(client_);
    if (server_ != INVALID_HANDLE_VALUE) ::CloseHandle(server_);
  }

  // The device's side sends one report.
  void Send(const std::vector<std::uint8_t>& report) {
    OVERLAPPED record{};
    // The wait in GetOverlappedResult rests on this event. Being manual-reset, it stays signalled
    // even if the write finishes before the wait begins.
    record.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD written = 0;
    if (!::WriteFile(server_, report.data(), static_cast<DWORD>(report.size()), nullptr, &record)) {
      // Pending only means the write has started; any other error stops the helper.
      ASSERT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_IO_PENDING));
    }
    // Waits for completion, since the system uses the record and the report's bytes until then,
    // and both must outlive the write.
    ASSERT_TRUE(::GetOverlappedResult(server_, &record, &written, TRUE));
    ::CloseHandle(record.hEvent);
  }

  HANDLE server_ = INVALID_HANDLE_VALUE;
  HANDLE client_ = INVALID_HANDLE_VALUE;
};

TEST_F(OverlappedIoTest, AReadThatTimesOutIsCancelledAndLeavesTheBufferAndTheNextReportAlone) {
  OverlappedIo io(client_);
  std::array<std::uint8_t, 8> buffer;
  // A filler other than zero, so that even a zero byte stored by the cancelled read would show.
  buffer.fill(0xEE);
  const auto start = std::chrono::steady_clock::now();
  const ReadOutcome outcome = io.Read(buffer, buffer.size(), 100ms);
  EXPECT_EQ(outcome.status, TransferStatus::TimedOut);
  // The lower bound shows that Read really waited; 10 ms below the 100 asked for leaves room for
  // coarse timers.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 90ms);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 8>{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));

  // Had the cancelled read still been pending, it would have taken this report.
  Send({0x5A, 0x50, 1, 2});
  const ReadOutcome next = io.Read(buffer, buffer.size(), 1000ms);
  ASSERT_EQ(next.status, TransferStatus::Completed);
  // The count is the message's length, 4, not the 8 bytes of room.
  EXPECT_EQ(next.bytesRead, 4u);
  EXPECT_EQ(buffer[0], 0x5A);
  EXPECT_EQ(buffer[3], 2);
}

TEST_F(OverlappedIoTest, AWaitOfZeroTakesAReportAlreadyQueued) {
  // Send returns only once its write is complete, so the report is in the pipe before the read
  // with no wait begins.
  Send({0xA5, 0x10});
  OverlappedIo io(client_);
  std::array<std::uint8_t, 4> buffer{};
  const ReadOutcome outcome = io.Read(buffer, buffer.size(), 0ms);
  ASSERT_EQ(outcome.status, TransferStatus::Completed);
  EXPECT_EQ(outcome.bytesRead, 2u);
  EXPECT_EQ(buffer[1], 0x10);
}

TEST_F(OverlappedIoTest, AReportLongerThanTheBufferIsReadWholeAndHandedOverAsFarAsItFits) {
  Send({1, 2, 3, 4, 5, 6});
  OverlappedIo io(client_);
  std::array<std::uint8_t, 3> buffer{};
  // The 6 is the report's length, twice the buffer's 3 bytes. The count returned is what was
  // handed over, 3, not what came from the pipe.
  const ReadOutcome outcome = io.Read(buffer, 6, 1000ms);
  ASSERT_EQ(outcome.status, TransferStatus::Completed);
  EXPECT_EQ(outcome.bytesRead, 3u);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 3>{1, 2, 3}));
}

TEST_F(OverlappedIoTest, AWriteCompletesAndTheDeviceGetsItsBytes) {
  OverlappedIo io(client_);
  const std::vector<std::uint8_t> frame{0x5A, 0x52, 0x01, 0, 0, 0, 0, 0xAD};
  const WriteOutcome outcome = io.Write(frame, 1000ms);
  // Completed, whatever count the system reports: wine reports 63 bytes written for a 64-byte
  // numbered report, Windows 64; what arrived is checked on the other end instead.
  ASSERT_EQ(outcome.status, TransferStatus::Completed);
  EXPECT_FALSE(outcome.error);
  // Twice the size of the 8-byte frame, so surplus bytes would be seen and not cut off.
  std::array<std::uint8_t, 16> got{};
  DWORD read = 0;
  OVERLAPPED record{};
  record.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!::ReadFile(server_, got.data(), static_cast<DWORD>(got.size()), nullptr, &record)) {
    ASSERT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_IO_PENDING));
  }
  ASSERT_TRUE(::GetOverlappedResult(server_, &record, &read, TRUE));
  ::CloseHandle(record.hEvent);
  EXPECT_EQ(std::vector<std::uint8_t>(got.begin(), got.begin() + read), frame);
}

TEST_F(OverlappedIoTest, AFailureThatIsNoRemovalFailsTheReadWithWindowsOwnCode) {
  ::CloseHandle(server_);
  // The old value would otherwise be closed again in TearDown, by when Windows may have given the
  // number to another handle.
  server_ = INVALID_HANDLE_VALUE;
  OverlappedIo io(client_);
  std::array<std::uint8_t, 4> buffer{};
  const ReadOutcome outcome = io.Read(buffer, buffer.size(), 1000ms);
  EXPECT_EQ(outcome.status, TransferStatus::Failed);
  // The error keeps Windows' number unchanged. The table below has the same code as no removal,
  // which is why the status is Failed.
  EXPECT_EQ(outcome.error.value(), ERROR_BROKEN_PIPE);
}

TEST_F(OverlappedIoTest, AWriteToAClosedEndFailsWithWindowsOwnCode) {
  ::CloseHandle(server_);
  server_ = INVALID_HANDLE_VALUE;
  OverlappedIo io(client_);
  const std::vector<std::uint8_t> frame{0x5A, 0x50};
  const WriteOutcome outcome = io.Write(frame, 1000ms);
  EXPECT_EQ(outcome.status, TransferStatus::Failed);
  EXPECT_TRUE(outcome.error);
}

// The name becomes the test's suffix through the lambda below, so it must be unique and made of
// letters, digits or underscores.
struct GoneCase {
  const char* name;
  DWORD code;
  bool gone;
};

class ReadErrors : public testing::TestWithParam<GoneCase> {};

TEST_P(ReadErrors, SayWhetherTheDeviceIsGone) {
  EXPECT_EQ(MeansDeviceGone(GetParam().code), GetParam().gone);
}

// Windows' own codes after a removal, then wine's (a read pending at the removal fails with access
// denied, later calls on the old handle with an invalid parameter), then codes that are no removal.
INSTANTIATE_TEST_SUITE_P(WindowsBackend, ReadErrors,
                         testing::Values(GoneCase{"deviceNotConnected", ERROR_DEVICE_NOT_CONNECTED, true},
                                         GoneCase{"generalFailure", ERROR_GEN_FAILURE, true},
                                         GoneCase{"wineAtRemoval", ERROR_ACCESS_DENIED, true},
                                         GoneCase{"wineOnTheOldHandle", ERROR_INVALID_PARAMETER, true},
                                         GoneCase{"brokenPipe", ERROR_BROKEN_PIPE, false},
                                         GoneCase{"aborted", ERROR_OPERATION_ABORTED, false},
                                         GoneCase{"notEnoughMemory", ERROR_NOT_ENOUGH_MEMORY, false}),
                         [](const testing::TestParamInfo<GoneCase>& info) { return info.param.name; });

}  // namespace
