/*
 * Take opens the lock file when no descriptor is held yet and keeps it for later turns; Release
 * only unlocks, and destruction closes it.
 */
#include "sim/state_file_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include "device/linux/advisory_lock.h"

struct LockFile::Open {
  int fd = -1;
  ~Open() {
    if (fd >= 0) ::close(fd);
  }
};

LockFile::LockFile(std::filesystem::path file) : file_(std::move(file)), open_(std::make_unique<Open>()) {}

LockFile::~LockFile() = default;

std::error_code LockFile::Take(std::chrono::milliseconds wait) {
  // O_CLOEXEC matters because a descriptor inherited across exec could keep the lock held after
  // this process ends.
  if (open_->fd < 0) open_->fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (open_->fd < 0) return {};
  return LockExclusively(open_->fd, wait);
}

void LockFile::Release() {
  if (open_->fd >= 0) Unlock(open_->fd);
}
