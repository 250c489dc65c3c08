/*
 * Wraps Windows error numbers in an error category of their own. The number is kept as it is; its
 * text is looked up only when message() is called, and comparison with a std::errc goes through
 * default_error_condition and the table in PortableCondition.
 */
#include "device/windows/win32_error.h"

#include <windows.h>

#include <string>

#include "device/windows/wide_text.h"

namespace {

std::errc PortableCondition(DWORD code) {
  switch (code) {
    case ERROR_ACCESS_DENIED:
      return std::errc::permission_denied;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return std::errc::no_such_file_or_directory;
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEV_NOT_EXIST:
      return std::errc::no_such_device;
    case ERROR_GEN_FAILURE:
    case ERROR_CRC:
      return std::errc::io_error;
    case ERROR_SHARING_VIOLATION:
      return std::errc::device_or_resource_busy;
    case ERROR_SEM_TIMEOUT:
    case WAIT_TIMEOUT:
      return std::errc::timed_out;
    case ERROR_OPERATION_ABORTED:
      return std::errc::operation_canceled;
    case ERROR_INVALID_PARAMETER:
    case ERROR_INVALID_USER_BUFFER:
      return std::errc::invalid_argument;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return std::errc::not_enough_memory;
  }
  // The zero errc marks a number without a portable counterpart; default_error_condition then
  // keeps it in this category, so it equals no std::errc value.
  return {};
}

std::string SystemText(DWORD code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in `text`, hence the cast
  // and the LocalFree. IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are
  // passed for them.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length ? Utf8FromWide(std::wstring(text, length)) : std::string();
  if (text) ::LocalFree(text);
  // The system ends its texts with a line break.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
    message.pop_back();
  if (message.empty()) message = "Windows error " + std::to_string(code);
  return message;
}

class Win32ErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "win32"; }
  std::string message(int code) const override { return SystemText(static_cast<DWORD>(code)); }
  std::error_condition default_error_condition(int code) const noexcept override {
    const std::errc portable = PortableCondition(static_cast<DWORD>(code));
    if (portable == std::errc{}) return {code, *this};
    return std::make_error_condition(portable);
  }
};

}  // namespace

const std::error_category& Win32Category() {
  // Categories compare by address, so every code must refer to this one instance.
  static const Win32ErrorCategory category;
  return category;
}

std::error_code Win32Error(std::uint32_t code) { return {static_cast<int>(code), Win32Category()}; }

std::error_code LastWin32Error() { return Win32Error(::GetLastError()); }
