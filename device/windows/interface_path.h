// What the path of a Windows HID interface tells without opening it. The HID class names each
// collection's interface after its device's hardware id, as in
//   \\?\hid#vid_1209&pid_7a01&mi_00&col02#7&1a2b3c4d&0&0001#{4d1e55b2-f16f-11cf-88cb-001111000030}
// Pure text: tested on every platform.
#pragma once

#include <optional>
#include <string_view>

#include "device/hid_transport.h"

// The vendor and product ids the path carries ("vid_XXXX", "pid_XXXX", any case); none when it
// carries no such pair, as a Bluetooth interface without them may not.
std::optional<HidAttributes> IdsFromInterfacePath(std::string_view path);
