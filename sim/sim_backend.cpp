/*
 * Enumerate hands discovery a snapshot of the interfaces now present, decoys included, and Open
 * turns a path from it into a connection. A connection to a controller holds a port, through which
 * reads, writes, the serial and the sequence lock reach the shared SimController. A decoy's
 * connection has no port and answers for itself. Identity and capabilities come from the
 * connection's own copy of the interface, not from the controller.
 */
#include "sim/sim_backend.h"

#include <algorithm>

namespace {

class SimConnection final : public HidConnection {
 public:
  SimConnection(const SimInterface& interface, std::shared_ptr<SimPort> port)
      : interface_(interface), port_(std::move(port)) {}

  std::optional<HidAttributes> Attributes() override {
    if (!interface_.attributesReadable) return std::nullopt;
    return interface_.attributes;
  }
  std::optional<HidCaps> Capabilities() override {
    if (!interface_.capsReadable) return std::nullopt;
    return interface_.caps;
  }
  // Asked of the controller at each call, so it stops answering once the port is no longer alive,
  // while Attributes and Capabilities still do.
  std::optional<std::u16string> SerialNumber() override {
    if (!port_ || !port_->alive()) return std::nullopt;
    return port_->controller().description().serial;
  }
  WriteOutcome Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait) override {
    // A decoy takes writes and never answers.
    return port_ ? port_->Write(data, wait) : WriteOutcome{TransferStatus::Completed, {}};
  }
  // Closing an open file lets go of its flock; so does dropping a connection.
  ~SimConnection() override { UnlockSequence(); }

  // The port's address identifies the lock's holder, so UnlockSequence must pass the same one. A
  // decoy has nothing to lock and reports success at once.
  std::error_code LockForSequence(std::chrono::milliseconds wait) override {
    return port_ ? port_->controller().LockForSequence(port_.get(), wait) : std::error_code{};
  }
  // Also runs from the destructor, whether or not a lock was taken; port_ is still held there, as
  // members go after the destructor's body.
  void UnlockSequence() override {
    if (port_) port_->controller().UnlockSequence(port_.get());
  }
  // A handle to the command collection never sees the touch collections' reports, though they wait
  // in the same queue.
  ReadOutcome Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait) override {
    if (!port_) return {TransferStatus::TimedOut, 0, {}};
    Clock& clock = port_->controller().clock();
    // One deadline covers the whole call, so skipped touch reports don't prolong it: with a wait
    // of 100 ms and a touch report after 30, the next read gets 70.
    const Clock::TimePoint deadline = clock.Now() + wait;
    for (;;) {
      // Rounded up, so that a remainder of 0.4 ms waits 1 ms instead of becoming a poll. Past the
      // deadline the wait is held at 0.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock.Now());
      const ReadOutcome outcome = port_->Read(buffer, std::max(left, std::chrono::milliseconds(0)));
      if (outcome.status == TransferStatus::Failed) return ReadFailure(outcome.error);
      if (!IsTouchCollectionReport(outcome, buffer)) return outcome;
    }
  }

 private:
  bool IsTouchCollectionReport(const ReadOutcome& outcome, std::span<const std::uint8_t> report) const {
    // The report ID is the first byte, which exists only after a completed, non-empty read.
    // Timeouts count as no touch report and so end the loop in Read.
    if (outcome.status != TransferStatus::Completed || outcome.bytesRead == 0) return false;
    const std::vector<std::uint8_t>& ids = port_->controller().description().touchCollectionIds;
    return std::find(ids.begin(), ids.end(), report[0]) != ids.end();
  }

  SimInterface interface_;
  std::shared_ptr<SimPort> port_;
};

// Owns copies, so indexes stay steady while controllers come and go; a listed path may be
// unplugged by the time it is opened.
class SimInterfaceList final : public HidInterfaceList {
 public:
  explicit SimInterfaceList(std::vector<SimInterface> present) : present_(std::move(present)) {}
  bool Has(std::size_t index) override { return index < present_.size(); }
  std::optional<std::string> Path(std::size_t index) override {
    if (index >= present_.size() || !present_[index].pathReadable) return std::nullopt;
    return present_[index].path;
  }
  // Given even when attributesReadable is false: that flag governs only an opened connection.
  std::optional<HidAttributes> ListedAttributes(std::size_t index) override {
    if (index >= present_.size()) return std::nullopt;
    return present_[index].attributes;
  }

 private:
  std::vector<SimInterface> present_;
};

}  // namespace

SimInterface SimInterface::For(std::shared_ptr<SimController> controller, std::string path) {
  const ControllerDescription& d = controller->description();
  SimInterface interface;
  interface.path = std::move(path);
  interface.attributes = {d.vendorId, d.productId};
  interface.caps = {d.usagePage, d.usage, d.inputReportLength, d.outputReportLength};
  interface.controller = std::move(controller);
  return interface;
}

SimInterface SimInterface::Decoy(std::uint16_t vendorId, std::uint16_t productId, std::uint16_t usagePage,
                                 std::uint16_t usage) {
  SimInterface interface;
  interface.attributes = {vendorId, productId};
  interface.caps = {usagePage, usage, 8, 0};
  return interface;
}

SimBackend& SimBackend::Add(SimInterface interface) {
  // Named by position: a pathless interface added third becomes "sim:2", whatever the first two
  // are called.
  if (interface.path.empty()) interface.path = "sim:" + std::to_string(interfaces_.size());
  // The size before push_back is the new element's index. A repeated path leads Open to the latest
  // interface added under it.
  byPath_[interface.path] = interfaces_.size();
  interfaces_.push_back(std::move(interface));
  return *this;
}

std::unique_ptr<HidInterfaceList> SimBackend::Enumerate() {
  // Null means that enumeration itself failed; no interfaces present gives an empty list instead.
  if (enumerationFails_) return nullptr;
  std::vector<SimInterface> present;
  std::copy_if(interfaces_.begin(), interfaces_.end(), std::back_inserter(present),
               [](const SimInterface& i) { return !i.controller || i.controller->plugged(); });
  return std::make_unique<SimInterfaceList>(std::move(present));
}

OpenOutcome SimBackend::Open(const std::string& path) {
  const auto found = byPath_.find(path);
  if (found == byPath_.end()) return {nullptr, std::make_error_code(std::errc::no_such_file_or_directory)};
  const SimInterface* interface = &interfaces_[found->second];
  // Checked before the controller is opened, so a refused open takes no port and is not counted.
  if (interface->openError) return {nullptr, interface->openError};
  std::shared_ptr<SimPort> port;
  if (interface->controller) {
    port = interface->controller->Open();
    if (!port) return {nullptr, std::make_error_code(std::errc::no_such_device)};
  }
  ++openCount_;
  return {std::make_unique<SimConnection>(*interface, std::move(port)), {}};
}
