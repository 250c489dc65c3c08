#include "device/linux/advisory_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <thread>

namespace {

// flock has no time-out of its own: a blocking call can only be cut short by a signal. Polling it
// keeps the wait bounded, at a cost of at most one pause past the holder's release.
constexpr std::chrono::milliseconds RETRY_PAUSE{10};

}  // namespace

std::error_code LockExclusively(int fd, std::chrono::milliseconds wait) {
  const auto giveUpAt = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return {errno, std::generic_category()};
    if (std::chrono::steady_clock::now() >= giveUpAt)
      return std::make_error_code(std::errc::resource_unavailable_try_again);
    std::this_thread::sleep_for(RETRY_PAUSE);
  }
}

void Unlock(int fd) { ::flock(fd, LOCK_UN); }
