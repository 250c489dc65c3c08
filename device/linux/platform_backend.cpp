/*
 * Makes hidraw through udev the backend for Linux builds.
 */
#include "device/platform_backend.h"

#include "device/linux/hidraw_backend.h"

std::unique_ptr<HidBackend> MakePlatformBackend() { return MakeHidrawBackend(); }
