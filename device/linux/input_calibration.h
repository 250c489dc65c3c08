// What the desktop's input stack is told to do to the controller's touches on top of the
// controller's own calibration: libinput applies the udev property LIBINPUT_CALIBRATION_MATRIX of an
// input device, set by a hwdb entry or a rule. With both in place the two calibrations stack, and
// the touch lands off its finger however well the controller was calibrated.
#pragma once

#include <map>
#include <string>

// The property's value on each input device (by its node, /dev/input/eventN) of the USB device
// that `hidrawNode` belongs to, for each that has it; none for a node udev does not know.
std::map<std::string, std::string> InputCalibrationsOf(const std::string& hidrawNode);
