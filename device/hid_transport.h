// What the link needs of a platform's HID layer, and nothing more. One backend per platform:
// device/linux/ for hidraw, sim/ for the simulated controller. Backends know nothing of the
// controller's protocol; the link knows nothing of the platform.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>

struct HidAttributes {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
};

// The capabilities of one HID collection, counted as Windows' HIDP_CAPS counts them: report
// lengths include the report id byte.
struct HidCaps {
  std::uint16_t usagePage = 0;
  std::uint16_t usage = 0;
  std::uint16_t inputReportByteLength = 0;
  std::uint16_t outputReportByteLength = 0;
};

enum class TransferStatus {
  Completed,  // finished within the wait; for a read, possibly with an error or short
  TimedOut,   // started but not finished within the wait, and cancelled
  Failed,     // could not start, or the wait itself failed
};

// The reason a transport operation gives for failing is the platform's error number (errno on
// Linux) in std::error_code: its value() and message() tell what went wrong.

struct WriteOutcome {
  TransferStatus status = TransferStatus::Failed;
  std::error_code error;  // why it failed or timed out; empty when it completed
};

struct ReadOutcome {
  TransferStatus status = TransferStatus::Failed;
  std::size_t bytesRead = 0;  // meaningful only when Completed; 0 after an unplug
  // Why the read failed, or why it completed without data (the device is gone); empty otherwise.
  std::error_code error;
};

// What a read that the platform failed with `error` is to the link. A device that has gone away
// (EIO, ENODEV) completes the read without data, which the link hands over as the empty report; any
// other error fails it.
inline ReadOutcome ReadFailure(std::error_code error) {
  const bool gone = error == std::errc::io_error || error == std::errc::no_such_device;
  return {gone ? TransferStatus::Completed : TransferStatus::Failed, 0, error};
}

// One open HID collection.
class HidConnection {
 public:
  virtual ~HidConnection() = default;
  virtual std::optional<HidAttributes> Attributes() = 0;
  virtual std::optional<HidCaps> Capabilities() = 0;
  // The serial number string as UTF-16 code units, without terminator; none when the device has
  // none or it cannot be read.
  virtual std::optional<std::u16string> SerialNumber() = 0;
  // Writes `data` as one output report, byte 0 being the report id. Returns when done, failed, or
  // after `wait`, in which case the transfer has been cancelled and `data` is no longer touched.
  virtual WriteOutcome Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait) = 0;
  // Reads one input report into `buffer`. Nothing is written into `buffer` after it returns. A wait of
  // zero takes only a report that is already queued, without blocking.
  virtual ReadOutcome Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait) = 0;
  // Takes the advisory lock that programs sharing the device hold for a sequence of requests (flock
  // on a hidraw node), waiting up to `wait` for whoever holds it: resource_unavailable_try_again when
  // it is still held then. Where a platform has no such lock, every program is let through.
  virtual std::error_code LockForSequence(std::chrono::milliseconds /*wait*/) { return {}; }
  virtual void UnlockSequence() {}
};

// A snapshot of the HID interfaces present, indexed from 0 in a stable order.
class HidInterfaceList {
 public:
  virtual ~HidInterfaceList() = default;
  // False past the last index or on any error.
  virtual bool Has(std::size_t index) = 0;
  // None when the path of that interface cannot be had.
  virtual std::optional<std::string> Path(std::size_t index) = 0;
  // The vendor and product ids as the system lists the interface, without opening it: all there is
  // to know of one that will not open. None when the listing does not say.
  virtual std::optional<HidAttributes> ListedAttributes(std::size_t index) = 0;
};

struct OpenOutcome {
  std::unique_ptr<HidConnection> connection;  // null when the interface could not be opened
  std::error_code error;                      // why not
};

class HidBackend {
 public:
  virtual ~HidBackend() = default;
  // Null when the set of interfaces cannot be had at all.
  virtual std::unique_ptr<HidInterfaceList> Enumerate() = 0;
  // Opens for reading and writing, shared with other openers.
  virtual OpenOutcome Open(const std::string& path) = 0;
};
