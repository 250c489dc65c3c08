// One table of the faults a query can meet, and what the link makes of each: whether the
// transaction succeeds and which messages it shows. Two layers run it: the link over the in-process
// backend on a fake clock, and the hidraw backend over a FUSE-served node on real time. Like the
// cases of every test file, the table lives in the including file's unnamed namespace.
#pragma once

#include <chrono>
#include <vector>

#include "sim/controller.h"
#include "tests/support/case_name.h"
#include "tests/support/recorded_message.h"

namespace {

struct TransferFaultCase {
  const char* name;
  Fault fault;  // injected on the query
  bool succeeds;
  std::vector<RecordedMessage> messages;
  // The transaction's duration on a fake clock: write, the pause of 50 ms, then the read's wait of
  // up to 1000 ms.
  std::chrono::milliseconds elapsed;
  // The reply lands on the very edge of the read's wait. Only a fake clock puts it there exactly;
  // on real time the case would be a race.
  bool onlyOnVirtualTime = false;
};

std::vector<TransferFaultCase> TransferFaults() {
  using namespace std::chrono_literals;
  return {
      {"writeFails", {FaultKind::WriteFailure}, false, {WRITE_FAILED}, 0ms},
      {"writeTimesOut", {FaultKind::WriteTimeout}, false, {WRITE_TIMEOUT}, 1000ms},
      {"readTimesOut", {FaultKind::ReadTimeout}, false, {READ_TIMEOUT}, 1050ms},
      {"replyWellInTime", {FaultKind::SlowReply, 300ms}, true, {}, 300ms},
      // 999 ms after the read starts is still in time; 1000 ms is not.
      {"replyJustInTime", {FaultKind::SlowReply, 1049ms}, true, {}, 1049ms, true},
      {"replyJustTooLate", {FaultKind::SlowReply, 1050ms}, false, {READ_TIMEOUT}, 1050ms, true},
      {"replyFarTooLate", {FaultKind::SlowReply, 1300ms}, false, {READ_TIMEOUT}, 1050ms},
      // The read goes on waiting for a report that echoes the request, and the failure is silent.
      {"noEcho", {FaultKind::NoEcho}, false, {}, 1050ms},
      // A wrong header still echoes: the transaction succeeds, the block does not decode.
      {"wrongHeader", {FaultKind::WrongHeader}, true, {}, 50ms},
      // The read fails for a reason other than the device going away.
      {"readFails", {FaultKind::ReadError}, false, {READ_FAILED}, 50ms},
      // An empty completion has no echo: it fails silently.
      {"emptyReply", {FaultKind::EmptyReply}, false, {}, 50ms},
      // The controller vanishes as it takes the request: the read completes empty, silently.
      {"unpluggedMidTransaction", {FaultKind::Unplug}, false, {}, 50ms},
  };
}

}  // namespace
