/*
 * Derives a system-wide mutex name from a device path and holds that mutex over a sequence, with
 * held_ recording whether a release is owed.
 */
#include "device/windows/sequence_mutex.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>

#include "device/windows/wide_text.h"
#include "device/windows/win32_error.h"

std::wstring SequenceMutexName(const std::string& interfacePath) {
  std::wstring key = WideFromUtf8(interfacePath);
  // Lowering lets two spellings of one path meet on one name: \\?\HID becomes ##?#hid.
  std::transform(key.begin(), key.end(), key.begin(), [](wchar_t c) {
    return c == L'\\' ? L'#' : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  });
  return L"Global\\tactora-sequence-" + key;
}

SequenceMutex::SequenceMutex(const std::string& interfacePath)
    : mutex_(::CreateMutexW(nullptr, FALSE, SequenceMutexName(interfacePath).c_str())) {}

SequenceMutex::~SequenceMutex() {
  if (held_) Unlock();
  if (mutex_) ::CloseHandle(mutex_);
}

std::error_code SequenceMutex::Lock(std::chrono::milliseconds wait) {
  // held_ stays false here, so the Unlock that follows releases nothing.
  if (!mutex_) return {};
  const DWORD waited =
      ::WaitForSingleObject(mutex_, static_cast<DWORD>(std::max<std::int64_t>(wait.count(), 0)));
  // An abandoned wait gives ownership too, so it owes a release like a normal one.
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
    held_ = true;
    return {};
  }
  if (waited == WAIT_TIMEOUT) return std::make_error_code(std::errc::resource_unavailable_try_again);
  return LastWin32Error();
}

void SequenceMutex::Unlock() {
  if (!held_) return;
  held_ = false;
  ::ReleaseMutex(mutex_);
}
