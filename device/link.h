// The only road between Tactora and the controller: discovery, bounded transfers, the
// transaction (write, pause, read, echo check), the save command and the serial number.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

// 1 while the controller is considered present. Set by the callers of discovery, never by it.
extern std::atomic<std::int32_t> g_bConnected;

enum class MessageIcon { None, Warning };
using MessageSink = std::function<void(const std::string& text, MessageIcon icon)>;

// What a transaction needs besides the handle: the clock behind its pause, and where its
// failure messages go. `showMessage` is called with no device lock held.
struct LinkServices {
  Clock* clock = &SystemClock();
  MessageSink showMessage;
};

// One open controller collection. Held through DeviceHandle: a transfer keeps its own reference,
// so a discovery that replaces the slot's handle never closes it under a transfer.
class OpenDevice {
 public:
  OpenDevice(std::unique_ptr<HidConnection> connection, std::shared_ptr<FairMutex> lock)
      : connection_(std::move(connection)), lock_(std::move(lock)) {}
  HidConnection& connection() { return *connection_; }
  // Serialises transfers and discoveries; shared by every handle of one DeviceSlot.
  FairMutex& lock() { return *lock_; }

 private:
  std::unique_ptr<HidConnection> connection_;
  std::shared_ptr<FairMutex> lock_;
};
using DeviceHandle = std::shared_ptr<OpenDevice>;

// Transfer results are 0, 4 or 5 (DEVICE_TRANSFER_*). A null handle fails at once.
std::uint8_t WriteReport(const DeviceHandle& device, const std::uint8_t* buffer, std::size_t length);
// On DEVICE_TRANSFER_OK `buffer` holds the 64 bytes read, zeros where nothing arrived; on any
// other code it is left as it was.
std::uint8_t ReadReport(const DeviceHandle& device, ReportBuffer& buffer);
// Write, pause, read; true only when both completed and reply byte 1 echoes request byte 1.
// Shows the write or read message for a failed transfer; a missing echo is silent. Reports already
// queued on the handle are discarded first: no reply comes before its request.
bool Transact(const LinkServices& services, const DeviceHandle& device, const ReportBuffer& request,
              std::uint16_t writeLength, ReportBuffer& reply);
// Transact with the write length the request's command takes on a collection with `caps`.
bool SendRequest(const LinkServices& services, const DeviceHandle& device, const HidCaps& caps,
                 const ReportBuffer& request, ReportBuffer& reply);
bool SendSaveCommand(const LinkServices& services, const DeviceHandle& device);

// The texts Transact shows for a failed write or read with the given code.
std::string WriteFailureMessage(std::uint8_t code);
std::string ReadFailureMessage(std::uint8_t code);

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
