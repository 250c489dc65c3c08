// The serial number as the panel shows it: narrow text made from the UTF-16 string the device
// reports.
#pragma once

#include <string>
#include <string_view>

// UTF-16 to UTF-8 as the serial number buffer holds it: stops at the first NUL or after 127 code
// units, turns unpaired surrogates into U+FFFD, and keeps the text within 255 bytes.
std::string SerialToNarrowText(std::u16string_view serial);
