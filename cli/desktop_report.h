// What `info` and `doctor` say of the desktop's side: the monitor the controller's touches are
// mapped onto, their turn, and the calibrations the desktop stacks on the controller's.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "display/desktop_view.h"

// Whether there is anything to report: a window system answered, or a setting of the desktop's
// said where the touches go.
bool DesktopReached(const DesktopView& view);

// "the X input device "TC touch" has "libinput Calibration Matrix"="1 0 0.01 0 1 0 0 0 1"", or
// "/dev/input/event5 has LIBINPUT_CALIBRATION_MATRIX="…"".
std::string DescribedMatrix(const DesktopMatrix& matrix);

// The lines `info` adds after the setting:
//   Mapped onto:    RIGHT (X11)
//   Rotation:       90°
//   Desktop calib.: none
void PrintDesktop(std::ostream& out, const DesktopView& view);

// The "desktop" object of `info --json`: {"source": "X11" or null, "mapped_to": "monitor",
// "desktop" or null, "monitor": name or null, "monitor_text": as info shows it, "rotation": 90,
// "calibrations": [{"device", "property", "matrix"}], "monitors": [{"name", "x", "y", "width",
// "height", "rotation", "primary"}]}.
nlohmann::ordered_json DesktopObject(const DesktopView& view);
