// The kernel hands out a HID device's serial number as UTF-8; the link takes it as UTF-16 code units.
#pragma once

#include <string>
#include <string_view>

// Malformed, overlong or surrogate sequences become U+FFFD, so any bytes give valid UTF-16.
std::u16string Utf8ToUtf16(std::string_view text);
