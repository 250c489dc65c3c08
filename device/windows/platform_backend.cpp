/*
 * Supplies the HID class backend as the platform's `HidBackend`.
 */
#include "device/platform_backend.h"

#include "device/windows/hid_class_backend.h"

std::unique_ptr<HidBackend> MakePlatformBackend() { return MakeHidClassBackend(); }
