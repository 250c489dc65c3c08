// The HID backend of the platform the program is built for: hidraw nodes through udev on Linux
// (device/linux/), the HID class through SetupDi on Windows (device/windows/). Each platform's
// folder holds the one definition, and the build picks the folder; nothing above device/ names a
// platform to get its controllers.
#pragma once

#include <memory>

#include "device/hid_transport.h"

std::unique_ptr<HidBackend> MakePlatformBackend();
