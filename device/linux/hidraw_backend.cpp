#include "device/linux/hidraw_backend.h"

#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "device/device_ids.h"
#include "device/linux/advisory_lock.h"
#include "device/linux/file_descriptor.h"
#include "device/linux/report_writer.h"
#include "device/linux/utf.h"
#include "device/report_descriptor.h"

namespace {

// How long a node that has just appeared may keep refusing us, and how recently it must have changed
// (its ctime moves when udev sets its permissions) to count as just appeared.
constexpr std::chrono::milliseconds FRESH_NODE_ACCESS_RETRY{300};
constexpr std::chrono::seconds FRESH_NODE_AGE{2};
constexpr std::chrono::milliseconds ACCESS_RETRY_PAUSE{20};
constexpr std::size_t SERIAL_BUFFER_SIZE = 256;

using SteadyClock = std::chrono::steady_clock;

std::error_code LastError() { return {errno, std::generic_category()}; }

bool JustAppeared(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  const auto changed =
      std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(status.st_ctim.tv_sec) + std::chrono::nanoseconds(status.st_ctim.tv_nsec)));
  return std::chrono::system_clock::now() - changed < FRESH_NODE_AGE;
}

// -1, and why in `error`, when the node cannot be opened. A node that has only just appeared gets a
// short grace period for EACCES; one that has been refusing us all along is not worth waiting for.
int OpenNode(const std::string& path, std::error_code& error) {
  const auto giveUpAt = SteadyClock::now() + FRESH_NODE_ACCESS_RETRY;
  for (;;) {
    // Non-blocking reads: a read waits only in poll, and only as long as the link allows.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) error = LastError();
    if (fd >= 0 || error != std::errc::permission_denied || SteadyClock::now() >= giveUpAt ||
        !JustAppeared(path))
      return fd;
    std::this_thread::sleep_for(ACCESS_RETRY_PAUSE);
  }
}

std::optional<std::vector<std::uint8_t>> ReadReportDescriptor(int fd) {
  int size = 0;
  if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) < 0 || size < 0 || size > HID_MAX_DESCRIPTOR_SIZE)
    return std::nullopt;
  auto descriptor = std::make_unique<hidraw_report_descriptor>();
  descriptor->size = static_cast<std::uint32_t>(size);
  if (::ioctl(fd, HIDIOCGRDESC, descriptor.get()) < 0) return std::nullopt;
  const std::size_t length = std::min<std::size_t>(descriptor->size, static_cast<std::size_t>(size));
  return std::vector<std::uint8_t>(descriptor->value, descriptor->value + length);
}

// What a node looks like from the one collection we present of it.
struct NodeLayout {
  HidCaps caps;
  std::vector<std::uint8_t> foreignReportIds;  // input reports with these ids are not ours to see
};

std::optional<NodeLayout> LayoutOf(const std::vector<CollectionCaps>& collections) {
  if (collections.empty()) return std::nullopt;
  auto presented = std::find_if(collections.begin(), collections.end(), [](const CollectionCaps& c) {
    return c.usagePage == CONTROLLER_USAGE_PAGE && c.usage == CONTROLLER_USAGE;
  });
  if (presented == collections.end()) presented = collections.begin();
  NodeLayout layout{{presented->usagePage, presented->usage, presented->inputReportByteLength,
                     presented->outputReportByteLength},
                    {}};
  const std::vector<std::uint8_t>& ours = presented->reportIds;
  for (auto other = collections.begin(); other != collections.end(); ++other) {
    if (other == presented) continue;
    for (std::uint8_t id : other->reportIds)
      if (std::find(ours.begin(), ours.end(), id) == ours.end()) layout.foreignReportIds.push_back(id);
  }
  return layout;
}

bool IsForeignReport(const NodeLayout& layout, const ReadOutcome& outcome,
                     std::span<const std::uint8_t> report) {
  if (outcome.status != TransferStatus::Completed || outcome.bytesRead == 0) return false;
  const std::vector<std::uint8_t>& foreign = layout.foreignReportIds;
  return std::find(foreign.begin(), foreign.end(), report[0]) != foreign.end();
}

class HidrawConnection final : public HidConnection {
 public:
  HidrawConnection(int fd, std::string path, std::shared_ptr<HidrawSource> source)
      : fd_(std::make_shared<FileDescriptor>(fd)),
        path_(std::move(path)),
        source_(std::move(source)),
        writer_(fd_) {}

  std::optional<HidAttributes> Attributes() override {
    hidraw_devinfo info{};
    if (::ioctl(fd_->get(), HIDIOCGRAWINFO, &info) < 0) return std::nullopt;
    return HidAttributes{static_cast<std::uint16_t>(info.vendor), static_cast<std::uint16_t>(info.product)};
  }

  std::optional<HidCaps> Capabilities() override {
    const std::optional<NodeLayout>& layout = Layout();
    if (!layout) return std::nullopt;
    return layout->caps;
  }

  // The USB device's own serial attribute holds the whole string; the HID device's uniq, which the
  // node and HID_UNIQ give, only the 63 bytes usbhid keeps of it. A node without a USB device above
  // it (Bluetooth, I2C) has only the uniq.
  std::optional<std::u16string> SerialNumber() override {
    const HidrawNodeDevices devices = source_->Devices(path_);
    std::string serial = devices.usbSerial.value_or("");
    if (serial.empty()) serial = UniqFromNode();
    if (serial.empty()) serial = devices.hidUniq.value_or("");
    // A device without a serial number string has an empty uniq.
    if (serial.empty()) return std::nullopt;
    return Utf8ToUtf16(serial);
  }

  WriteOutcome Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait) override {
    return writer_.Write(data, wait);
  }

  // On the node's open file: every program that opens the node, this one's other opens included,
  // waits for it.
  std::error_code LockForSequence(std::chrono::milliseconds wait) override {
    return LockExclusively(fd_->get(), wait);
  }
  void UnlockSequence() override { Unlock(fd_->get()); }

  ReadOutcome Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait) override {
    const std::optional<NodeLayout>& layout = Layout();
    const auto deadline = SteadyClock::now() + wait;
    for (;;) {
      const ReadOutcome outcome = ReadOne(buffer, deadline);
      if (!layout || !IsForeignReport(*layout, outcome, buffer)) return outcome;
    }
  }

 private:
  const std::optional<NodeLayout>& Layout() {
    if (!layoutRead_) {
      const std::optional<std::vector<std::uint8_t>> descriptor = ReadReportDescriptor(fd_->get());
      if (descriptor) layout_ = LayoutOf(ParseReportDescriptor(descriptor->data(), descriptor->size()));
      layoutRead_ = true;
    }
    return layout_;
  }

  std::string UniqFromNode() {
    std::array<char, SERIAL_BUFFER_SIZE> uniq{};
    if (::ioctl(fd_->get(), HIDIOCGRAWUNIQ(SERIAL_BUFFER_SIZE), uniq.data()) < 0) return {};
    return std::string(uniq.data(), strnlen(uniq.data(), uniq.size()));
  }

  // One report, waiting for it until `deadline`; a past deadline takes only what is queued. The read
  // comes first, as the report is most often there already (the reply, after the pause), and poll
  // waits only when there is none. The node hands out what it queued even after an unplug, then
  // fails its reads, which ReadFailure turns into what the link makes of it.
  ReadOutcome ReadOne(std::span<std::uint8_t> buffer, SteadyClock::time_point deadline) {
    for (;;) {
      const ssize_t got = ::read(fd_->get(), buffer.data(), buffer.size());
      if (got >= 0) return {TransferStatus::Completed, static_cast<std::size_t>(got), {}};
      if (errno == EINTR) continue;
      if (errno != EAGAIN) return ReadFailure(LastError());
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
      if (left.count() <= 0) return {TransferStatus::TimedOut, 0, {}};
      pollfd waiter{fd_->get(), POLLIN, 0};
      const int ready = ::poll(&waiter, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno != EINTR) return {TransferStatus::Failed, 0, LastError()};
      if (ready > 0 && (waiter.revents & POLLNVAL))
        return {TransferStatus::Failed, 0, std::make_error_code(std::errc::bad_file_descriptor)};
    }
  }

  std::shared_ptr<const FileDescriptor> fd_;
  std::string path_;
  std::shared_ptr<HidrawSource> source_;
  ReportWriter writer_;
  bool layoutRead_ = false;
  std::optional<NodeLayout> layout_;
};

class HidrawInterfaceList final : public HidInterfaceList {
 public:
  HidrawInterfaceList(HidrawNodeList nodes, std::shared_ptr<HidrawSource> source)
      : nodes_(std::move(nodes)), source_(std::move(source)) {}
  bool Has(std::size_t index) override { return index < nodes_.size(); }
  std::optional<std::string> Path(std::size_t index) override {
    if (index >= nodes_.size()) return std::nullopt;
    return nodes_[index];
  }
  std::optional<HidAttributes> ListedAttributes(std::size_t index) override {
    const std::optional<std::string> path = Path(index);
    if (!path) return std::nullopt;
    return source_->Devices(*path).ids;
  }

 private:
  HidrawNodeList nodes_;
  std::shared_ptr<HidrawSource> source_;
};

class HidrawBackend final : public HidBackend {
 public:
  explicit HidrawBackend(std::unique_ptr<HidrawSource> source) : source_(std::move(source)) {}

  std::unique_ptr<HidInterfaceList> Enumerate() override {
    std::optional<HidrawNodeList> nodes = source_->List();
    if (!nodes) return nullptr;
    return std::make_unique<HidrawInterfaceList>(std::move(*nodes), source_);
  }

  OpenOutcome Open(const std::string& path) override {
    std::error_code error;
    const int fd = OpenNode(path, error);
    if (fd < 0) return {nullptr, error};
    return {std::make_unique<HidrawConnection>(fd, path, source_), {}};
  }

 private:
  std::shared_ptr<HidrawSource> source_;
};

}  // namespace

std::unique_ptr<HidBackend> MakeHidrawBackend() { return MakeHidrawBackend(MakeUdevSource()); }

std::unique_ptr<HidBackend> MakeHidrawBackend(std::unique_ptr<HidrawSource> source) {
  return std::make_unique<HidrawBackend>(std::move(source));
}
