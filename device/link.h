// The only road between Tactora and the controller: discovery, bounded transfers, the
// transaction (write, pause, read, echo check), the save command and the serial number.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/clock.h"
#include "device/fair_mutex.h"
#include "device/hid_transport.h"
#include "device/interface_verdict.h"
#include "device/protocol.h"

constexpr std::uint8_t DEVICE_TRANSFER_OK = 0;
constexpr std::uint8_t DEVICE_TRANSFER_TIMEOUT = 4;
constexpr std::uint8_t DEVICE_TRANSFER_FAILED = 5;

constexpr std::chrono::milliseconds TRANSFER_WAIT{1000};
constexpr std::chrono::milliseconds TRANSACTION_PAUSE{50};
// After a transaction that got no reply, how long past its end a reply to it may still come in. The
// next transaction first waits that long, discarding what arrives, before it writes: the protocol
// has no sequence numbers, so a late reply to the same command would otherwise pass for its own.
constexpr std::chrono::milliseconds STRAGGLER_WINDOW{500};
// How long a sequence waits for another program to let go of the controller.
constexpr std::chrono::seconds SEQUENCE_LOCK_WAIT{5};

// 1 while the controller is considered present. Set by the callers of discovery, never by it.
extern std::atomic<std::int32_t> g_bConnected;

enum class MessageIcon { None, Warning };
using MessageSink = std::function<void(const std::string& text, MessageIcon icon)>;

// What a transaction needs besides the handle: the clock behind its pause, and where its
// failure messages go. Both sinks are called with no device lock held.
struct LinkServices {
  Clock* clock = &SystemClock();
  MessageSink showMessage;
  // Why a transaction failed, in words for a terminal or a log: the system's reason for a failed
  // transfer ("Protocol error"), or what came instead of the reply. Called before `showMessage`,
  // and also for the failures that show no message.
  std::function<void(const std::string& detail)> explainFailure;
};

class FrameTrace;

// One open controller collection. Held through DeviceHandle: a transfer keeps its own reference,
// so a discovery that replaces the slot's handle never closes it under a transfer.
class OpenDevice {
 public:
  OpenDevice(std::unique_ptr<HidConnection> connection, std::shared_ptr<FairMutex> lock);
  HidConnection& connection() { return *connection_; }
  // Serialises transfers and discoveries; shared by every handle of one DeviceSlot.
  FairMutex& lock() { return *lock_; }
  // Where the link shows each report it moves, with what it made of it; none unless the connection
  // was opened through TraceTransfers.
  FrameTrace* trace() const { return trace_; }

  // Until when a reply to a transaction that got none may still arrive. Guarded by lock().
  std::optional<Clock::TimePoint> stragglersUntil;

 private:
  friend class SequenceGuard;
  std::unique_ptr<HidConnection> connection_;
  std::shared_ptr<FairMutex> lock_;
  FrameTrace* trace_;
  std::mutex sequenceMutex_;
  int sequenceDepth_ = 0;  // guards held on this handle; the outermost takes the platform's lock
};
using DeviceHandle = std::shared_ptr<OpenDevice>;

// Transfer results are 0, 4 or 5 (DEVICE_TRANSFER_*). A null handle fails at once.
std::uint8_t WriteReport(const DeviceHandle& device, const std::uint8_t* buffer, std::size_t length);
// On DEVICE_TRANSFER_OK `buffer` holds the 64 bytes read, zeros where nothing arrived; on any
// other code it is left as it was.
std::uint8_t ReadReport(const DeviceHandle& device, ReportBuffer& buffer);
// Write, pause, then read until the reply: true only when the write completed and a report whose
// byte 1 echoes request byte 1 came within the read's wait. Reports in between that do not echo it
// (the controller's touches in calibration mode, a reply to someone else's request) are passed over;
// when nothing echoes, `reply` holds the last of them and the failure is silent, as a wrong echo is.
// A failed write or read shows its message. Reports already queued on the handle are discarded
// first, and after a transaction that got no reply, also whatever arrives within STRAGGLER_WINDOW:
// no reply comes before its request.
bool Transact(const LinkServices& services, const DeviceHandle& device, const ReportBuffer& request,
              std::uint16_t writeLength, ReportBuffer& reply);
// Transact with the write length the request's command takes on a collection with `caps`.
bool SendRequest(const LinkServices& services, const DeviceHandle& device, const HidCaps& caps,
                 const ReportBuffer& request, ReportBuffer& reply);
bool SendSaveCommand(const LinkServices& services, const DeviceHandle& device);

// Keeps other programs off the controller for one whole sequence of requests (a setting's frames
// and their save, a backup, a restore, a calibration): on a shared node their replies would answer
// our requests, and their changes overwrite ours. It waits up to SEQUENCE_LOCK_WAIT for another
// program to finish. Guards nest: only the outermost one of a handle takes and releases the
// platform's lock. A null handle is let through: its transfers fail on their own. When the lock
// cannot be had, the guard explains why through the services.
class SequenceGuard {
 public:
  SequenceGuard(const LinkServices& services, DeviceHandle device);
  ~SequenceGuard();
  SequenceGuard(const SequenceGuard&) = delete;
  SequenceGuard& operator=(const SequenceGuard&) = delete;
  bool held() const { return !error_; }
  // Why the controller could not be had: resource_unavailable_try_again when another program kept
  // it past the wait, or the system's reason.
  std::error_code error() const { return error_; }

 private:
  DeviceHandle device_;
  std::error_code error_;
};

// What a program says when another one keeps the controller.
extern const char* const CONTROLLER_BUSY_MESSAGE;

// The texts Transact shows for a failed write or read with the given code.
std::string WriteFailureMessage(std::uint8_t code);
std::string ReadFailureMessage(std::uint8_t code);
// The formats the two are filled from, for the windows that show them translated.
extern const char* const TRANSFER_FAILURE_FORMATS[2];

// The open controller and its collection's capabilities, whether whoever owns the slot has
// registered for device notifications, and what the last discovery made of each interface it looked
// at. Only discovery changes them.
class DeviceSlot {
 public:
  DeviceSlot() : lock_(std::make_shared<FairMutex>()) {}
  DeviceHandle handle() const;
  HidCaps caps() const;
  // The interfaces the last discovery looked at, in order, with its verdict on each.
  std::vector<InterfaceVerdict> lastSearch() const;
  // No controller is open, but the last discovery saw one that this user may not open: an interface
  // listed with the controller's ids refused with EACCES or EPERM. "No device" is the rest.
  bool accessRefused() const;

 private:
  friend bool FindAndOpenDevice(HidBackend&, DeviceSlot&, const std::function<bool()>&, const MessageSink&);
  std::shared_ptr<FairMutex> lock_;  // the transfer lock, also held for a whole discovery
  mutable std::mutex fieldsMutex_;   // guards the fields below for readers on any thread
  DeviceHandle handle_;
  HidCaps caps_{};
  bool registered_ = false;
  std::vector<InterfaceVerdict> lastSearch_;
};

// Shown when the set of HID interfaces cannot be had: "failed".
extern const char* const DISCOVERY_FAILED_MESSAGE;

// Searches the backend's interfaces for the controller's collection and opens it into `slot`.
// `registerForNotifications` is called once, at the first success; its failure fails discovery.
bool FindAndOpenDevice(HidBackend& backend, DeviceSlot& slot,
                       const std::function<bool()>& registerForNotifications, const MessageSink& showMessage);

// The serial number of the open collection as UTF-8 text, or none when it cannot be read.
std::optional<std::string> ReadSerialNumber(const DeviceHandle& device);
