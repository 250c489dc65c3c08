// The desktop's matrices on a Linux machine: udev's for libinput, and the X server's.
#pragma once

#include <string>
#include <vector>

#include "display/desktop_matrix.h"
#include "display/linux/libinput_calibration.h"

// Every matrix the desktop sets on the input devices of the USB device that `hidrawNode` belongs to:
// udev's property, and when an X display can be reached, the X server's two properties.
std::vector<DesktopMatrix> DesktopMatricesOf(const std::string& hidrawNode);
// The same for input devices already found.
std::vector<DesktopMatrix> DesktopMatricesOf(const std::vector<ControllerInput>& inputs);
