// Whether a HID interface is the controller's command collection, and if not, why discovery passes
// over it. One judgement, in discovery's order, shared by discovery, the survey of every interface
// and the command line's choice of controller.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "device/hid_transport.h"

enum class Verdict {
  Controller,              // the controller's command collection
  PathUnreadable,          // its path could not be had
  NotOpenable,             // it would not open; the error says why
  AttributesUnreadable,    // its vendor and product ids could not be read
  OtherDevice,             // not the controller's vendor id and one of its product ids
  CapabilitiesUnreadable,  // the controller's ids, but its capabilities could not be read
  OtherCollection,         // the controller's ids, but not usage page 0x00FF with usage 0x0001
  OutputReportTooLong,     // the controller's collection, wanting output reports longer than 64 bytes
};

// A few words for the command line: "controller", "path unreadable", "not openable" ...
std::string_view VerdictName(Verdict verdict);

struct InterfaceVerdict {
  std::optional<std::string> path;
  // As the open interface reports them, or as the system lists one that would not open.
  std::optional<HidAttributes> ids;
  // Read only as far as the rules need them: for the controller's ids.
  std::optional<HidCaps> caps;
  Verdict verdict = Verdict::PathUnreadable;
  std::error_code error;  // why it would not open
  // A controller's serial number, read only by the survey, where several controllers must be told
  // apart; none when it reports none, or an empty one, which no --serial could choose.
  std::optional<std::string> serial;
};

struct Judgement {
  InterfaceVerdict verdict;
  std::unique_ptr<HidConnection> connection;  // still open, unless the interface would not open
};

// Opens the interface at `index` of `interfaces`, found at `path`, and reads what the rules ask for
// in their order: the ids, then, for the controller's ids, the capabilities.
Judgement JudgeInterface(HidBackend& backend, HidInterfaceList& interfaces, std::size_t index,
                         const std::string& path);

// The controller's vendor id and one of its four product ids.
bool HasControllerIds(const std::optional<HidAttributes>& ids);
// It would not open because this user may not open it (EACCES, EPERM).
bool RefusedForPermission(const InterfaceVerdict& verdict);
// A controller is there, but not for this user: refused for permission, listed with the controller's
// ids.
bool ControllerRefused(const InterfaceVerdict& verdict);
