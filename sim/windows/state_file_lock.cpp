/*
 * Bounded waiting is built from immediate LockFileEx attempts on one byte of the lock file,
 * repeated until a deadline. Take opens the handle if none is held, Release unlocks but keeps it
 * for the next Take, and destruction closes it.
 */
#include "sim/state_file_lock.h"

#include <windows.h>

#include <thread>

namespace {

// LockFileEx waits without a bound or not at all: polled, the wait stays bounded, at a cost of at
// most one pause past the holder's release.
constexpr std::chrono::milliseconds RETRY_PAUSE{10};

}  // namespace

struct LockFile::Open {
  HANDLE handle = INVALID_HANDLE_VALUE;
  ~Open() {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
};

LockFile::LockFile(std::filesystem::path file) : file_(std::move(file)), open_(std::make_unique<Open>()) {}

LockFile::~LockFile() = default;

std::error_code LockFile::Take(std::chrono::milliseconds wait) {
  // Sharing reads and writes lets another program open the file while this handle stays open;
  // refused, its own Take would go on without a lock.
  if (open_->handle == INVALID_HANDLE_VALUE)
    open_->handle =
        ::CreateFileW(file_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (open_->handle == INVALID_HANDLE_VALUE) return {};
  const auto giveUpAt = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // Zeroed, it puts the locked byte at offset 0; Release has to name the same range.
    OVERLAPPED whole{};
    if (::LockFileEx(open_->handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole))
      return {};
    const DWORD error = ::GetLastError();
    // A lock violation means another handle holds the byte, so it is worth retrying; other errors
    // end the wait at once.
    if (error != ERROR_LOCK_VIOLATION) return {static_cast<int>(error), std::system_category()};
    // Checked after an attempt, so a wait of 0 still tries once. With 25 ms, the tries fall at
    // about 0, 10, 20 and 30 ms, and the last one gives up.
    if (std::chrono::steady_clock::now() >= giveUpAt)
      return std::make_error_code(std::errc::resource_unavailable_try_again);
    std::this_thread::sleep_for(RETRY_PAUSE);
  }
}

void LockFile::Release() {
  if (open_->handle == INVALID_HANDLE_VALUE) return;
  OVERLAPPED whole{};
  ::UnlockFileEx(open_->handle, 0, 1, 0, &whole);
}
