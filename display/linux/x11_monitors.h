// The monitors the X server shows, as RandR 1.5 lists them: the monitors Qt names its screens after.
#pragma once

#include <optional>
#include <vector>

#include "display/touch_screen_mapping.h"

// Every monitor, with the rotation of its first output's CRTC (0 for a monitor with no output, as
// `xrandr --setmonitor ... none` makes). None when no X display can be reached, or its server or
// libXrandr has no RandR 1.5.
std::optional<std::vector<Monitor>> X11Monitors();

// RandR's rotation bits (RR_Rotate_0 = 1, _90 = 2, _180 = 4, _270 = 8, reflections above them) as
// degrees counterclockwise; a reflection is left out, as MatrixOnto knows none.
int DegreesOfRandRRotation(unsigned rotation);
