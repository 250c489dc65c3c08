// The X server's matrices on the controller's input devices. The X libraries are loaded when
// asked, so that tactoractl runs on machines with no X at all.
#pragma once

#include <string>
#include <vector>

#include "display/desktop_matrix.h"
#include "display/linux/libinput_calibration.h"

// "Coordinate Transformation Matrix" and "libinput Calibration Matrix" of each X input device that
// is one of `inputs` (by its "Device Node", or by its name where the driver gives no node). None
// when no X display can be opened (no DISPLAY, no server, no libXi).
std::vector<DesktopMatrix> X11MatricesOf(const std::vector<ControllerInput>& inputs);

// Sets `property` (a 3 x 3 matrix, row by row) on each X input device of `inputs` that has it (only
// on the one named `device`, when given), for this X session only. Gives each device's matrix as it
// was before, for RestoreX11Matrices; none when no device was changed.
std::vector<DesktopMatrix> SetX11Matrix(const std::vector<ControllerInput>& inputs, const char* property,
                                        const std::vector<double>& values, const std::string& device = "");

// Puts back matrices that SetX11Matrix gave (or X11MatricesOf read), each on the device of `inputs`
// it came from. False when one of them could not be put back.
bool RestoreX11Matrices(const std::vector<ControllerInput>& inputs,
                        const std::vector<DesktopMatrix>& matrices);
