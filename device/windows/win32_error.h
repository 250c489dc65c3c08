// Windows' error numbers (GetLastError) as std::error_code. The number and the system's own text
// (FormatMessage) stay, so a message says what Windows said; and the numbers the link tells apart
// compare equal to the std::errc values it looks for: access denied to permission_denied, a device
// that is gone to no_such_device, a path that is not there to no_such_file_or_directory.
#pragma once

#include <cstdint>
#include <system_error>

const std::error_category& Win32Category();
std::error_code Win32Error(std::uint32_t code);
// The calling thread's last error.
std::error_code LastWin32Error();
