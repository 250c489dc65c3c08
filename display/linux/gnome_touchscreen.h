// GNOME's mapping of a touch screen onto a monitor: the `output` key of the touchscreen schema, at
// the path of the device's USB ids, holding the monitor's EDID vendor, product and serial.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "display/linux/libinput_calibration.h"

// The monitor GNOME maps the touch screen with `ids` onto, as its three EDID strings; an empty
// list when GNOME maps it by itself (all three empty); none when it cannot be read (no gsettings, no
// schema). Read with `gsettings`, which reads whatever backend the session uses.
std::optional<std::vector<std::string>> GnomeTouchscreenOutput(const UsbIds& ids);

// Whether XDG_CURRENT_DESKTOP (a list separated by colons) names `desktop`.
bool CurrentDesktopIs(const char* desktop);
