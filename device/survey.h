// What the command line needs of discovery: every HID interface with the verdict discovery's rules
// give it (`tactoractl list`), and the controller a user chose by serial number or by node
// (`--serial S`, `--device /dev/hidrawN`). The panel's own discovery is FindAndOpenDevice.
//
//   if (auto interfaces = SurveyInterfaces(backend))
//     for (const InterfaceVerdict& seen : *interfaces)
//       print(seen.path, seen.ids, seen.caps, VerdictName(seen.verdict), seen.error.message());
//
//   const ChosenController chosen = OpenChosenController(backend, {.serial = "TC-4070-000123"});
//   if (!chosen.device) fail(chosen.accessRefused ? "not allowed to open the controller" : "no controller");
//   SendRequest(services, chosen.device, chosen.caps, BuildCommandPacket(CMD_QUERY_PARAMETERS), reply);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "device/interface_verdict.h"
#include "device/link.h"

// Every HID interface present, judged by discovery's rules. Unlike discovery it goes on past an
// unreadable path, unreadable attributes and the controller, and it reads the usage page and usage
// of every interface that opens, and each controller's serial number. None when the set of
// interfaces cannot be had.
std::optional<std::vector<InterfaceVerdict>> SurveyInterfaces(HidBackend& backend);

struct ControllerChoice {
  std::optional<std::string> serial;  // as ReadSerialNumber gives it
  // The interface's node: its path as enumeration lists it, or any other path to the same node (a
  // udev symbolic link, "/dev//hidraw0", a path relative to the working directory).
  std::optional<std::string> devicePath;
};

struct ChosenController {
  DeviceHandle device;  // null when no controller satisfies the choice
  HidCaps caps;
  std::string path;
  // With no device: an interface that may be the one chosen would not open for this user (EACCES,
  // EPERM): one listed with the controller's ids, or the very node asked for. `refusedPath` is the
  // first such interface's path.
  bool accessRefused = false;
  std::string refusedPath;
  // With no device: the path chosen leads to no file, and no interface is listed at it either.
  bool nothingAtPath = false;
};

// Opens the first controller, in enumeration order, that satisfies every part of `choice`, judged by
// discovery's rules. Like the survey it walks every interface. The handle has a transfer lock of its
// own.
ChosenController OpenChosenController(HidBackend& backend, const ControllerChoice& choice);
