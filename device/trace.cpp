#include "device/trace.h"

#include <algorithm>
#include <string>

namespace {

class TracedConnection final : public HidConnection {
 public:
  TracedConnection(std::unique_ptr<HidConnection> inner, FrameTrace& trace)
      : inner_(std::move(inner)), trace_(trace) {}

  std::optional<HidAttributes> Attributes() override { return inner_->Attributes(); }
  std::optional<HidCaps> Capabilities() override { return inner_->Capabilities(); }
  std::optional<std::u16string> SerialNumber() override { return inner_->SerialNumber(); }

  WriteOutcome Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait) override {
    const WriteOutcome outcome = inner_->Write(data, wait);
    if (outcome.status == TransferStatus::Completed) trace_.Written(data);
    return outcome;
  }

  ReadOutcome Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait) override {
    const ReadOutcome outcome = inner_->Read(buffer, wait);
    if (outcome.status == TransferStatus::Completed)
      trace_.Read(buffer.first(std::min(outcome.bytesRead, buffer.size())));
    return outcome;
  }

 private:
  std::unique_ptr<HidConnection> inner_;
  FrameTrace& trace_;
};

class TracedBackend final : public HidBackend {
 public:
  TracedBackend(HidBackend& inner, FrameTrace& trace) : inner_(inner), trace_(trace) {}

  std::unique_ptr<HidInterfaceList> Enumerate() override { return inner_.Enumerate(); }
  OpenOutcome Open(const std::string& path) override {
    OpenOutcome opened = inner_.Open(path);
    if (opened.connection)
      opened.connection = std::make_unique<TracedConnection>(std::move(opened.connection), trace_);
    return opened;
  }

 private:
  HidBackend& inner_;
  FrameTrace& trace_;
};

}  // namespace

void FrameTrace::Line(char arrow, std::span<const std::uint8_t> bytes) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string line(1, arrow);
  line.reserve(2 + 3 * bytes.size());
  for (std::uint8_t byte : bytes) {
    line += ' ';
    line += HEX[byte >> 4];
    line += HEX[byte & 0x0F];
  }
  line += '\n';
  std::lock_guard<std::mutex> guard(mutex_);
  out_ << line << std::flush;
}

std::unique_ptr<HidBackend> TraceTransfers(HidBackend& inner, FrameTrace& trace) {
  return std::make_unique<TracedBackend>(inner, trace);
}
