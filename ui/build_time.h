// When this program was built, as shown in the panel's title and in the About box.
#pragma once

#include <string>
#include <string_view>

// The compiler's build date and time ("Mmm dd yyyy", "hh:mm:ss", as __DATE__ and __TIME__ give
// them) in the form "Ddd Mmm dd hh:mm:ss yyyy", with the weekday worked out from the date and the
// day of the month in two digits. Empty when `date` is not in the compiler's form.
std::string FormatBuildTime(std::string_view date, std::string_view time);

extern const std::string g_strBuildTime;
