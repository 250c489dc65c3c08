// Bounded transfers on a handle opened with FILE_FLAG_OVERLAPPED: each WriteFile or ReadFile gets
// its own completion event and OVERLAPPED record, is waited for up to the caller's wait, and on a
// time-out is cancelled with CancelIoEx, whose completion is waited for before returning. So no
// buffer or record that a transfer may still write is ever given up, and the caller's buffer is
// written only by a read that has completed.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "device/hid_transport.h"

class OverlappedIo {
 public:
  // `handle` is a Windows HANDLE, owned by the caller and open for as long as this is used.
  explicit OverlappedIo(void* handle) : handle_(handle) {}

  // Completed when the write finished within `wait`, whatever byte count it reports (wine reports
  // one byte fewer than a numbered report holds; Windows the whole report).
  WriteOutcome Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait);
  // One input report; `reportLength` is the collection's input report length, which the HID class
  // wants as the least a read asks for. Only as much as `buffer` holds is handed over.
  ReadOutcome Read(std::span<std::uint8_t> buffer, std::size_t reportLength, std::chrono::milliseconds wait);

 private:
  void* handle_;
};

// Whether a read that failed with Windows error `code` means the device has gone. Windows fails
// reads from a removed device with ERROR_DEVICE_NOT_CONNECTED (or ERROR_GEN_FAILURE when the
// removal interrupts the transfer); wine fails a read pending at the removal with
// ERROR_ACCESS_DENIED and later calls on the old handle with ERROR_INVALID_PARAMETER.
bool MeansDeviceGone(std::uint32_t code);
