// Every report that crosses the transport, one line each: "> " and the bytes of a write, or "< "
// and the bytes of a read, as two-digit hex separated by spaces. It wraps the backend, under the
// link, so it shows exactly what went to and came from the device, whichever backend that is.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <span>

#include "device/hid_transport.h"

// Where the lines go. The calibration worker reads on its own thread while the UI thread sends,
// so each line goes out whole, never interleaved with another.
class FrameTrace {
 public:
  explicit FrameTrace(std::ostream& out) : out_(out) {}
  void Written(std::span<const std::uint8_t> bytes) { Line('>', bytes); }
  void Read(std::span<const std::uint8_t> bytes) { Line('<', bytes); }

 private:
  void Line(char arrow, std::span<const std::uint8_t> bytes);
  std::mutex mutex_;
  std::ostream& out_;
};

// `inner`, with the transfers of every connection it opens shown on `trace`: writes and reads
// that completed, with as many bytes as were written or read. Both must outlive what it returns
// and the connections that opens.
std::unique_ptr<HidBackend> TraceTransfers(HidBackend& inner, FrameTrace& trace);
