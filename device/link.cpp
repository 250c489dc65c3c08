#include "device/link.h"

#include <algorithm>
#include <optional>

#include "device/serial_text.h"

std::atomic<std::int32_t> g_bConnected{0};

// The two characters meaning "failed", in UTF-8 so they read the same under any locale.
const char* const DISCOVERY_FAILED_MESSAGE = "\xE5\xA4\xB1\xE8\xB4\xA5";

namespace {

std::uint8_t TransferCode(TransferStatus status) {
  switch (status) {
    case TransferStatus::Completed:
      return DEVICE_TRANSFER_OK;
    case TransferStatus::TimedOut:
      return DEVICE_TRANSFER_TIMEOUT;
    case TransferStatus::Failed:
      break;
  }
  return DEVICE_TRANSFER_FAILED;
}

std::string QuotedCodeName(std::uint8_t code) {
  return code == DEVICE_TRANSFER_TIMEOUT ? "\"DEVICE_TRANSFER_TIMEOUT\"" : "\"DEVICE_TRANSFER_FAILED\"";
}

// More than any platform queues on one handle (hidraw keeps 63 reports per open file), so that a full
// queue is emptied even while more arrives; and few enough that a handle which never runs dry (reports
// streaming in, or reads that complete at once without data) cannot hold the transaction.
constexpr int MOST_REPORTS_DRAINED = 128;
constexpr std::chrono::milliseconds NO_WAIT{0};

// Whatever is queued on the handle before a request goes out cannot be its reply: the reports of
// collections sharing the controller's interface, replies that came after their reader gave up, the
// reply to a write the platform sent after our wait had run out. Left there, one of them would be
// read in the reply's place, or the reply would be the report a full queue throws away.
void DrainQueuedReports(OpenDevice& device) {
  ReportBuffer discarded{};
  for (int i = 0; i < MOST_REPORTS_DRAINED; ++i) {
    const ReadOutcome outcome = device.connection().Read(discarded, NO_WAIT);
    if (outcome.status != TransferStatus::Completed || outcome.bytesRead == 0) return;
  }
}

std::uint8_t WriteLocked(OpenDevice& device, const std::uint8_t* buffer, std::size_t length) {
  return TransferCode(device.connection().Write({buffer, length}, TRANSFER_WAIT).status);
}

std::uint8_t ReadLocked(OpenDevice& device, ReportBuffer& buffer) {
  // A private buffer, so that the caller's stays untouched unless the read completes; a read that
  // completes short or with an error hands over zeros for what did not arrive.
  ReportBuffer received{};
  const ReadOutcome outcome = device.connection().Read(received, TRANSFER_WAIT);
  const std::uint8_t code = TransferCode(outcome.status);
  if (code != DEVICE_TRANSFER_OK) return code;
  const std::size_t kept = std::min(outcome.bytesRead, received.size());
  std::fill(received.begin() + static_cast<std::ptrdiff_t>(kept), received.end(), 0);
  buffer = received;
  return DEVICE_TRANSFER_OK;
}

struct TransactionResult {
  std::optional<std::string> failureMessage;
  bool echoed = false;
};

TransactionResult TransactLocked(const LinkServices& services, OpenDevice& device,
                                 const ReportBuffer& request, std::uint16_t writeLength,
                                 ReportBuffer& reply) {
  DrainQueuedReports(device);
  const std::uint8_t written = WriteLocked(device, request.data(), writeLength);
  if (written != DEVICE_TRANSFER_OK) return {WriteFailureMessage(written), false};
  services.clock->SleepFor(TRANSACTION_PAUSE);
  const std::uint8_t read = ReadLocked(device, reply);
  if (read != DEVICE_TRANSFER_OK) return {ReadFailureMessage(read), false};
  return {std::nullopt, reply[1] == request[1]};
}

struct Search {
  std::optional<Judgement> found;      // the controller's, still open
  std::vector<InterfaceVerdict> seen;  // every interface looked at, in order
};

// Walks the interfaces in order. The first match wins; an unreadable path or unreadable
// attributes end the search, an interface that will not open is skipped.
Search SearchForController(HidInterfaceList& interfaces, HidBackend& backend) {
  Search search;
  for (std::size_t index = 0; interfaces.Has(index); ++index) {
    const std::optional<std::string> path = interfaces.Path(index);
    if (!path) {
      search.seen.push_back(InterfaceVerdict{});
      return search;
    }
    Judgement judgement = JudgeInterface(backend, interfaces, index, *path);
    search.seen.push_back(judgement.verdict);
    if (judgement.verdict.verdict == Verdict::Controller) {
      search.found = std::move(judgement);
      return search;
    }
    if (judgement.verdict.verdict == Verdict::AttributesUnreadable) return search;
  }
  return search;
}

}  // namespace

std::string WriteFailureMessage(std::uint8_t code) {
  return "Can't write to the device. " + QuotedCodeName(code);
}

std::string ReadFailureMessage(std::uint8_t code) {
  return "Can't read from the device. " + QuotedCodeName(code);
}

std::uint8_t WriteReport(const DeviceHandle& device, const std::uint8_t* buffer, std::size_t length) {
  if (!device) return DEVICE_TRANSFER_FAILED;
  std::lock_guard<FairMutex> guard(device->lock());
  return WriteLocked(*device, buffer, length);
}

std::uint8_t ReadReport(const DeviceHandle& device, ReportBuffer& buffer) {
  if (!device) return DEVICE_TRANSFER_FAILED;
  std::lock_guard<FairMutex> guard(device->lock());
  return ReadLocked(*device, buffer);
}

bool Transact(const LinkServices& services, const DeviceHandle& device, const ReportBuffer& request,
              std::uint16_t writeLength, ReportBuffer& reply) {
  TransactionResult result;
  if (!device) {
    result.failureMessage = WriteFailureMessage(DEVICE_TRANSFER_FAILED);
  } else {
    std::lock_guard<FairMutex> guard(device->lock());
    result = TransactLocked(services, *device, request, writeLength, reply);
  }
  // Shown with the lock released: the box can stay open for as long as the user likes.
  if (result.failureMessage && services.showMessage)
    services.showMessage(*result.failureMessage, MessageIcon::Warning);
  return result.echoed;
}

bool SendRequest(const LinkServices& services, const DeviceHandle& device, const HidCaps& caps,
                 const ReportBuffer& request, ReportBuffer& reply) {
  return Transact(services, device, request, CommandWriteLength(request[1], caps.outputReportByteLength),
                  reply);
}

bool SendSaveCommand(const LinkServices& services, const DeviceHandle& device) {
  ReportBuffer reply{};
  // The save frame's length is fixed, whatever the collection.
  return SendRequest(services, device, HidCaps{}, BuildCommandPacket(CMD_SAVE_PARAMETERS), reply);
}

DeviceHandle DeviceSlot::handle() const {
  std::lock_guard<std::mutex> guard(fieldsMutex_);
  return handle_;
}

HidCaps DeviceSlot::caps() const {
  std::lock_guard<std::mutex> guard(fieldsMutex_);
  return caps_;
}

std::vector<InterfaceVerdict> DeviceSlot::lastSearch() const {
  std::lock_guard<std::mutex> guard(fieldsMutex_);
  return lastSearch_;
}

bool DeviceSlot::accessRefused() const {
  std::lock_guard<std::mutex> guard(fieldsMutex_);
  return !handle_ && std::any_of(lastSearch_.begin(), lastSearch_.end(), ControllerRefused);
}

bool FindAndOpenDevice(HidBackend& backend, DeviceSlot& slot,
                       const std::function<bool()>& registerForNotifications,
                       const MessageSink& showMessage) {
  std::unique_lock<FairMutex> transfers(*slot.lock_);
  std::unique_ptr<HidInterfaceList> interfaces = backend.Enumerate();
  if (!interfaces) {
    {
      std::lock_guard<std::mutex> fields(slot.fieldsMutex_);
      slot.lastSearch_.clear();
    }
    transfers.unlock();
    if (showMessage) showMessage(DISCOVERY_FAILED_MESSAGE, MessageIcon::None);
    return false;
  }
  Search search = SearchForController(*interfaces, backend);
  interfaces.reset();

  std::lock_guard<std::mutex> fields(slot.fieldsMutex_);
  slot.lastSearch_ = std::move(search.seen);
  // The old handle closes as soon as the last transfer holding it lets go.
  slot.handle_.reset();
  if (!search.found) return false;
  if (!slot.registered_) {
    if (!registerForNotifications || !registerForNotifications()) return false;
    slot.registered_ = true;
  }
  slot.handle_ = std::make_shared<OpenDevice>(std::move(search.found->connection), slot.lock_);
  slot.caps_ = *search.found->verdict.caps;
  return true;
}

std::optional<std::string> ReadSerialNumber(const DeviceHandle& device) {
  if (!device) return std::nullopt;
  std::optional<std::u16string> serial;
  {
    std::lock_guard<FairMutex> guard(device->lock());
    serial = device->connection().SerialNumber();
  }
  if (!serial) return std::nullopt;
  return SerialToNarrowText(*serial);
}
