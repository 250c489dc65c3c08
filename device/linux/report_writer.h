// Bounded writes to a hidraw node. A hidraw write() returns only when the USB transfer has ended,
// which can take the kernel up to 5 s; the link may wait only its own bound. So each connection
// writes from a thread of its own, and a caller that gives up leaves the bytes with that thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <thread>

#include "device/hid_transport.h"
#include "device/linux/file_descriptor.h"

class ReportWriter {
 public:
  explicit ReportWriter(std::shared_ptr<const FileDescriptor> fd);
  // Does not wait for a write the kernel still holds: the thread finishes it on its own and then
  // lets the descriptor go.
  ~ReportWriter();
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  // Completed when write() took the report; Failed, with its errno, when it refused (the node is
  // gone, the device rejected it); TimedOut when it has not returned within `wait`. A write that had
  // not begun by then is withdrawn, as a cancelled transfer is.
  WriteOutcome Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait);

 private:
  struct Shared;
  struct Job;
  static void Run(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};
