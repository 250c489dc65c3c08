// Every report that crosses the transport, one line each, with what the link made of it:
//   "> " the bytes of a write, as many as were written
//   "! " the bytes of a write that failed, then why
//   "< " a report read as the reply, or read by whoever asked for it (the sampler's touches)
//   "- " a report that was waiting before the request went out, discarded
//   "~ " a report that came while the reply was awaited but does not answer the request, passed over
// Bytes are two-digit hex separated by spaces. The link writes the lines, so they show exactly what
// went to and came from the device, whichever backend that is.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <span>
#include <string>

#include "device/hid_transport.h"

// Where the lines go. The calibration worker reads on its own thread while the UI thread sends,
// so each line goes out whole, never interleaved with another.
class FrameTrace {
 public:
  explicit FrameTrace(std::ostream& out) : out_(out) {}
  void Written(std::span<const std::uint8_t> bytes) { Line('>', bytes); }
  void WriteFailed(std::span<const std::uint8_t> bytes, const std::string& why) { Line('!', bytes, why); }
  void Read(std::span<const std::uint8_t> bytes) { Line('<', bytes); }
  void Drained(std::span<const std::uint8_t> bytes) { Line('-', bytes); }
  void Skipped(std::span<const std::uint8_t> bytes) { Line('~', bytes); }

 private:
  void Line(char mark, std::span<const std::uint8_t> bytes, const std::string& why = {});
  std::mutex mutex_;
  std::ostream& out_;
};

// "A5 50 08 00", as the lines show bytes.
std::string HexBytes(std::span<const std::uint8_t> bytes);

// `inner`, with every connection it opens marked for `trace`: the link shows that connection's
// transfers there. Both must outlive what it returns and the connections that opens.
std::unique_ptr<HidBackend> TraceTransfers(HidBackend& inner, FrameTrace& trace);

// The trace a connection opened through TraceTransfers is marked for; none for any other.
FrameTrace* TraceOf(HidConnection& connection);
