// The X server's matrices on the controller's input devices. The X libraries are loaded when
// asked, so that tactoractl runs on machines with no X at all.
#pragma once

#include <vector>

#include "display/desktop_matrix.h"
#include "display/linux/libinput_calibration.h"

// "Coordinate Transformation Matrix" and "libinput Calibration Matrix" of each X input device that
// is one of `inputs` (by its "Device Node", or by its name where the driver gives no node). None
// when no X display can be opened (no DISPLAY, no server, no libXi).
std::vector<DesktopMatrix> X11MatricesOf(const std::vector<ControllerInput>& inputs);
