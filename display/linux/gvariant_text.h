// GLib's text format of the values its tools print (gsettings get, gdbus call), for the few shapes
// the desktop's settings take.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The strings of a string array: ['a', "b's"] or @as []; none for any other text.
std::optional<std::vector<std::string>> ParseStringArray(std::string_view text);

// The string in a one-value tuple holding a variant, as gdbus prints a property: (<'HDMI-A-1'>,);
// none for any other text.
std::optional<std::string> ParseBoxedString(std::string_view text);
