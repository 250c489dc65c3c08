#include "device/link.h"

#include <algorithm>
#include <optional>

#include "device/serial_text.h"
#include "device/trace.h"
#include "i18n/translatable.h"

std::atomic<std::int32_t> g_bConnected{0};

// The two characters meaning "failed", in UTF-8 so they read the same under any locale.
const char* const DISCOVERY_FAILED_MESSAGE = TACTORA_TRANSLATE_NOOP("Message", "\xE5\xA4\xB1\xE8\xB4\xA5");

const char* const CONTROLLER_BUSY_MESSAGE = "the controller is busy: another program is using it";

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
// While the reply is awaited: a controller in calibration mode sends a touch every few milliseconds,
// a few hundred within the read's wait. Past this many the wait is over, whatever the clock says.
constexpr int MOST_REPORTS_PASSED_OVER = 1024;
constexpr std::chrono::milliseconds NO_WAIT{0};

std::chrono::milliseconds Until(Clock& clock, Clock::TimePoint deadline) {
  return std::max(NO_WAIT, std::chrono::ceil<std::chrono::milliseconds>(deadline - clock.Now()));
}

std::span<const std::uint8_t> Received(const ReportBuffer& buffer, const ReadOutcome& outcome) {
  return std::span<const std::uint8_t>(buffer).first(std::min(outcome.bytesRead, buffer.size()));
}

bool BroughtReport(const ReadOutcome& outcome) {
  return outcome.status == TransferStatus::Completed && outcome.bytesRead > 0;
}

std::string Reason(TransferStatus status, const std::error_code& error) {
  if (error) return error.message();
  return status == TransferStatus::TimedOut ? "timed out" : "failed";
}

// Reads reports off the handle and discards them until one does not come within `wait` of the last,
// or `until` passes. What waits there cannot be the reply to a request not yet sent: the reports of
// collections sharing the controller's interface, replies that came after their reader gave up, the
// reply to a write the platform sent after our wait had run out. Left there, one of them would be read
// in the reply's place, or the reply would be the report a full queue throws away.
void DiscardWaitingReports(Clock& clock, OpenDevice& device, Clock::TimePoint until) {
  ReportBuffer discarded{};
  for (int i = 0; i < MOST_REPORTS_DRAINED; ++i) {
    const ReadOutcome outcome = device.connection().Read(discarded, Until(clock, until));
    if (!BroughtReport(outcome)) return;
    if (FrameTrace* trace = device.trace()) trace->Drained(Received(discarded, outcome));
  }
}

// Empties the queue before a request; after a transaction that got no reply, also waits out the
// window in which its reply may still come.
void DiscardBeforeRequest(Clock& clock, OpenDevice& device) {
  const Clock::TimePoint until = device.stragglersUntil.value_or(clock.Now());
  device.stragglersUntil.reset();
  DiscardWaitingReports(clock, device, until);
}

WriteOutcome WriteLocked(OpenDevice& device, const std::uint8_t* buffer, std::size_t length) {
  const std::span<const std::uint8_t> bytes(buffer, length);
  const WriteOutcome outcome = device.connection().Write(bytes, TRANSFER_WAIT);
  if (FrameTrace* trace = device.trace()) {
    if (outcome.status == TransferStatus::Completed)
      trace->Written(bytes);
    else
      trace->WriteFailed(bytes, Reason(outcome.status, outcome.error));
  }
  return outcome;
}

// One report into `buffer`, waiting up to `wait`: a read that completes short or with an error hands
// over zeros for what did not arrive. On any other outcome `buffer` is left as it was.
ReadOutcome ReadInto(OpenDevice& device, ReportBuffer& buffer, std::chrono::milliseconds wait) {
  // A private buffer, so that the caller's stays untouched unless the read completes.
  ReportBuffer received{};
  const ReadOutcome outcome = device.connection().Read(received, wait);
  if (outcome.status != TransferStatus::Completed) return outcome;
  const std::size_t kept = std::min(outcome.bytesRead, received.size());
  std::fill(received.begin() + static_cast<std::ptrdiff_t>(kept), received.end(), 0);
  buffer = received;
  return outcome;
}

std::uint8_t ReadLocked(OpenDevice& device, ReportBuffer& buffer) {
  const ReadOutcome outcome = ReadInto(device, buffer, TRANSFER_WAIT);
  if (outcome.status == TransferStatus::Completed)
    if (FrameTrace* trace = device.trace()) trace->Read(Received(buffer, outcome));
  return TransferCode(outcome.status);
}

struct TransactionResult {
  std::optional<std::string> failureMessage;
  std::optional<std::string> explanation;
  bool echoed = false;
};

// What came in the reply's place, for someone reading a terminal or a log.
std::string NoReplyExplanation(std::uint8_t command, int passedOver, const ReportBuffer& last) {
  return "the controller sent " + std::to_string(passedOver) + (passedOver == 1 ? " report" : " reports") +
         " but none answered command " + CommandText(command) + "; the last: " + HexBytes(last);
}

// Reads until a report echoes `command`, or the read's wait runs out. Reports that do not echo it are
// passed over; when none does, `reply` holds the last of them.
TransactionResult AwaitReply(Clock& clock, OpenDevice& device, std::uint8_t command, ReportBuffer& reply) {
  const Clock::TimePoint deadline = clock.Now() + TRANSFER_WAIT;
  FrameTrace* trace = device.trace();
  int passedOver = 0;
  while (passedOver < MOST_REPORTS_PASSED_OVER) {
    ReportBuffer received{};
    const ReadOutcome outcome = ReadInto(device, received, Until(clock, deadline));
    if (outcome.status == TransferStatus::TimedOut && passedOver > 0) break;
    const std::uint8_t code = TransferCode(outcome.status);
    if (code != DEVICE_TRANSFER_OK)
      return {ReadFailureMessage(code), "reading the reply: " + Reason(outcome.status, outcome.error), false};
    reply = received;
    // A read that completes without data: the controller has gone, nothing more will come.
    if (outcome.bytesRead == 0) {
      if (trace) trace->Read({});
      return {std::nullopt, "the controller is gone: " + Reason(outcome.status, outcome.error), false};
    }
    if (received[1] == command) {
      if (trace) trace->Read(Received(received, outcome));
      return {};
    }
    if (trace) trace->Skipped(Received(received, outcome));
    ++passedOver;
  }
  return {std::nullopt, NoReplyExplanation(command, passedOver, reply), false};
}

TransactionResult TransactLocked(const LinkServices& services, OpenDevice& device,
                                 const ReportBuffer& request, std::uint16_t writeLength,
                                 ReportBuffer& reply) {
  Clock& clock = *services.clock;
  DiscardBeforeRequest(clock, device);
  const WriteOutcome written = WriteLocked(device, request.data(), writeLength);
  TransactionResult result;
  if (written.status != TransferStatus::Completed) {
    result = {WriteFailureMessage(TransferCode(written.status)),
              "writing the request: " + Reason(written.status, written.error)};
  } else {
    clock.SleepFor(TRANSACTION_PAUSE);
    result = AwaitReply(clock, device, request[1], reply);
    result.echoed = !result.explanation;
  }
  // A write that timed out may still go out, and any request may still be answered late.
  if (!result.echoed) device.stragglersUntil = clock.Now() + STRAGGLER_WINDOW;
  return result;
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

OpenDevice::OpenDevice(std::unique_ptr<HidConnection> connection, std::shared_ptr<FairMutex> lock)
    : connection_(std::move(connection)), lock_(std::move(lock)), trace_(TraceOf(*connection_)) {}

SequenceGuard::SequenceGuard(const LinkServices& services, DeviceHandle device) : device_(std::move(device)) {
  if (!device_) return;
  {
    std::lock_guard<std::mutex> guard(device_->sequenceMutex_);
    if (device_->sequenceDepth_ == 0) error_ = device_->connection().LockForSequence(SEQUENCE_LOCK_WAIT);
    if (!error_) ++device_->sequenceDepth_;
  }
  if (!error_ || !services.explainFailure) return;
  services.explainFailure(error_ == std::errc::resource_unavailable_try_again
                              ? std::string(CONTROLLER_BUSY_MESSAGE)
                              : "the controller cannot be locked for this program: " + error_.message());
}

SequenceGuard::~SequenceGuard() {
  if (!device_ || error_) return;
  std::lock_guard<std::mutex> guard(device_->sequenceMutex_);
  if (--device_->sequenceDepth_ == 0) device_->connection().UnlockSequence();
}

//: %1 is the name of the failure, in quotes; keep it as it is.
const char* const WRITE_FAILURE_FORMAT = TACTORA_TRANSLATE_NOOP("Message", "Can't write to the device. %1");
//: %1 is the name of the failure, in quotes; keep it as it is.
const char* const READ_FAILURE_FORMAT = TACTORA_TRANSLATE_NOOP("Message", "Can't read from the device. %1");
const char* const TRANSFER_FAILURE_FORMATS[2] = {WRITE_FAILURE_FORMAT, READ_FAILURE_FORMAT};

std::string WriteFailureMessage(std::uint8_t code) {
  return FillText(WRITE_FAILURE_FORMAT, {QuotedCodeName(code)});
}

std::string ReadFailureMessage(std::uint8_t code) {
  return FillText(READ_FAILURE_FORMAT, {QuotedCodeName(code)});
}

std::uint8_t WriteReport(const DeviceHandle& device, const std::uint8_t* buffer, std::size_t length) {
  if (!device) return DEVICE_TRANSFER_FAILED;
  std::lock_guard<FairMutex> guard(device->lock());
  return TransferCode(WriteLocked(*device, buffer, length).status);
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
    result = {WriteFailureMessage(DEVICE_TRANSFER_FAILED), "no controller is open", false};
  } else {
    std::lock_guard<FairMutex> guard(device->lock());
    result = TransactLocked(services, *device, request, writeLength, reply);
  }
  // Told with the lock released: the box can stay open for as long as the user likes.
  if (result.explanation && services.explainFailure) services.explainFailure(*result.explanation);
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
