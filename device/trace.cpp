/*
 * Wraps a backend so that each connection it opens carries a reference to a FrameTrace, and
 * formats the trace's lines. The wrappers only forward calls and write no line themselves: whoever
 * makes a transfer asks TraceOf for the trace and reports to it, and those reports all end in
 * FrameTrace::Line.
 */
#include "device/trace.h"

#include <string>

namespace {

// Passes everything through; it only carries the trace that the link shows this connection's
// transfers on.
class TracedConnection final : public HidConnection {
 public:
  TracedConnection(std::unique_ptr<HidConnection> inner, FrameTrace& trace)
      : inner_(std::move(inner)), trace_(trace) {}

  std::optional<HidAttributes> Attributes() override { return inner_->Attributes(); }
  std::optional<HidCaps> Capabilities() override { return inner_->Capabilities(); }
  std::optional<std::u16string> SerialNumber() override { return inner_->SerialNumber(); }
  WriteOutcome Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait) override {
    return inner_->Write(data, wait);
  }
  ReadOutcome Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait) override {
    return inner_->Read(buffer, wait);
  }
  std::error_code LockForSequence(std::chrono::milliseconds wait) override {
    return inner_->LockForSequence(wait);
  }
  void UnlockSequence() override { inner_->UnlockSequence(); }

  FrameTrace& trace() { return trace_; }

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
    // An open that gave no connection is returned as it came, so TracedConnection can rely on a
    // non-null inner_.
    if (opened.connection)
      opened.connection = std::make_unique<TracedConnection>(std::move(opened.connection), trace_);
    return opened;
  }

 private:
  HidBackend& inner_;
  FrameTrace& trace_;
};

}  // namespace

std::string HexBytes(std::span<const std::uint8_t> bytes) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(3 * bytes.size());
  for (std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    // The high four bits come first: 0xA5 gives index 10, 'A', then index 5, '5'.
    text += HEX[byte >> 4];
    text += HEX[byte & 0x0F];
  }
  return text;
}

void FrameTrace::Line(char mark, std::span<const std::uint8_t> bytes, const std::string& why) {
  std::string line(1, mark);
  if (!bytes.empty()) line += ' ' + HexBytes(bytes);
  if (!why.empty()) line += " (" + why + ")";
  line += '\n';
  // The text is complete before the lock is taken, so the mutex covers only the output and its
  // flush, and threads don't wait for each other's formatting.
  std::lock_guard<std::mutex> guard(mutex_);
  out_ << line << std::flush;
}

std::unique_ptr<HidBackend> TraceTransfers(HidBackend& inner, FrameTrace& trace) {
  return std::make_unique<TracedBackend>(inner, trace);
}

FrameTrace* TraceOf(HidConnection& connection) {
  // The cast gives null for a connection of another type. It looks only at the outermost object,
  // so a traced connection hidden inside another wrapper would not be found.
  auto* traced = dynamic_cast<TracedConnection*>(&connection);
  return traced ? &traced->trace() : nullptr;
}
