// The input devices through which the controller's touches reach the desktop, as udev knows them,
// each with the LIBINPUT_CALIBRATION_MATRIX property that libinput applies to it (set by a hwdb
// entry or a rule).
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ControllerInput {
  std::string node;  // /dev/input/eventN, or the syspath of one without a node
  std::string name;  // the kernel's name of the input device, which the X server shows too
  std::optional<std::string> libinputCalibration;
};

// The input devices of the USB device that `hidrawNode` belongs to; none for a node udev does not
// know.
std::vector<ControllerInput> ControllerInputsOf(const std::string& hidrawNode);

struct UsbIds {
  unsigned vendor = 0, product = 0;
  bool operator==(const UsbIds&) const = default;
};

// The USB vendor and product of the device `hidrawNode` belongs to; none for a node udev does not
// know or one not on USB.
std::optional<UsbIds> UsbIdsOf(const std::string& hidrawNode);
