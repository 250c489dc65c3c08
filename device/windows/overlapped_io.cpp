#include "device/windows/overlapped_io.h"

#include <windows.h>

#include <algorithm>

#include "device/windows/win32_error.h"

namespace {

// A fresh, manual-reset, unsignalled event for one transfer: closed when the transfer is over.
class CompletionEvent {
 public:
  CompletionEvent() : event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~CompletionEvent() {
    if (event_) ::CloseHandle(event_);
  }
  CompletionEvent(const CompletionEvent&) = delete;
  CompletionEvent& operator=(const CompletionEvent&) = delete;
  HANDLE get() const { return event_; }

 private:
  HANDLE event_;
};

struct Transfer {
  TransferStatus status = TransferStatus::Failed;
  DWORD bytes = 0;
  DWORD error = ERROR_SUCCESS;
};

DWORD WaitMilliseconds(std::chrono::milliseconds wait) {
  return static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, INFINITE - 1));
}

// Waits for a transfer that `started` (the result of WriteFile or ReadFile) began on `record`. On a
// time-out the transfer is cancelled, and the cancellation awaited: a transfer that completed in the
// meantime counts as completed.
Transfer Finish(HANDLE handle, OVERLAPPED& record, BOOL started, std::chrono::milliseconds wait) {
  if (!started && ::GetLastError() != ERROR_IO_PENDING) return {TransferStatus::Failed, 0, ::GetLastError()};
  Transfer transfer;
  const DWORD waited = ::WaitForSingleObject(record.hEvent, WaitMilliseconds(wait));
  if (waited != WAIT_OBJECT_0) {
    const DWORD waitError = waited == WAIT_TIMEOUT ? ERROR_SUCCESS : ::GetLastError();
    ::CancelIoEx(handle, &record);
    if (::GetOverlappedResult(handle, &record, &transfer.bytes, TRUE))
      return {TransferStatus::Completed, transfer.bytes, ERROR_SUCCESS};
    const DWORD error = ::GetLastError();
    if (error != ERROR_OPERATION_ABORTED) return {TransferStatus::Completed, 0, error};
    return {waited == WAIT_TIMEOUT ? TransferStatus::TimedOut : TransferStatus::Failed, 0, waitError};
  }
  if (::GetOverlappedResult(handle, &record, &transfer.bytes, FALSE))
    return {TransferStatus::Completed, transfer.bytes, ERROR_SUCCESS};
  return {TransferStatus::Completed, 0, ::GetLastError()};
}

}  // namespace

bool MeansDeviceGone(std::uint32_t code) {
  switch (code) {
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_GEN_FAILURE:
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_PARAMETER:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_BAD_COMMAND:
      return true;
  }
  return false;
}

WriteOutcome OverlappedIo::Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait) {
  CompletionEvent event;
  if (!event.get()) return {TransferStatus::Failed, LastWin32Error()};
  OVERLAPPED record{};
  record.hEvent = event.get();
  const BOOL started = ::WriteFile(handle_, data.data(), static_cast<DWORD>(data.size()), nullptr, &record);
  const Transfer transfer = Finish(handle_, record, started, wait);
  if (transfer.status == TransferStatus::TimedOut)
    return {TransferStatus::TimedOut, std::make_error_code(std::errc::timed_out)};
  // A write that completed with an error did not reach the device: unlike a read, it has nothing to
  // hand over, and the link must hear that it failed.
  if (transfer.error != ERROR_SUCCESS) return {TransferStatus::Failed, Win32Error(transfer.error)};
  return {transfer.status, {}};
}

ReadOutcome OverlappedIo::Read(std::span<std::uint8_t> buffer, std::size_t reportLength,
                               std::chrono::milliseconds wait) {
  CompletionEvent event;
  if (!event.get()) return {TransferStatus::Failed, 0, LastWin32Error()};
  // The read's own buffer: the HID class wants room for a whole report, and a cancelled read must
  // not write into the caller's.
  std::vector<std::uint8_t> report(std::max(reportLength, buffer.size()), 0);
  OVERLAPPED record{};
  record.hEvent = event.get();
  const BOOL started =
      ::ReadFile(handle_, report.data(), static_cast<DWORD>(report.size()), nullptr, &record);
  const Transfer transfer = Finish(handle_, record, started, wait);
  if (transfer.status == TransferStatus::TimedOut) return {TransferStatus::TimedOut, 0, {}};
  if (transfer.status == TransferStatus::Failed || transfer.error != ERROR_SUCCESS) {
    const std::error_code error = Win32Error(transfer.error);
    if (MeansDeviceGone(transfer.error)) return {TransferStatus::Completed, 0, error};
    return {TransferStatus::Failed, 0, error};
  }
  const std::size_t kept = std::min<std::size_t>(transfer.bytes, buffer.size());
  std::copy_n(report.begin(), kept, buffer.begin());
  return {TransferStatus::Completed, kept, {}};
}
