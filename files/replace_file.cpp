#include "files/replace_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <random>

namespace {

std::error_code Errno(int error) { return {error, std::generic_category()}; }

// A file-size limit (ulimit -f) raises SIGXFSZ at the write that crosses it, and that kills the
// process before it can say anything or clean up. Ignored, the write fails with EFBIG instead. A
// handler someone else installed is left alone.
void LetFileSizeLimitsFailWrites() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
      ::signal(SIGXFSZ, SIG_IGN);
  });
}

// The file a path names, through any symbolic links; the path itself when it does not exist yet.
std::filesystem::path Target(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_symlink(file, error)) return file;
  const std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
  return error ? file : target;
}

// A new, empty file beside `file`, created with 0666 less the umask: the mode `file` would get.
int CreateBeside(const std::filesystem::path& file, std::filesystem::path& temporary) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal plus a temporary string.
    std::string suffix(1, '.');
    suffix += std::to_string(random() % 1000000);
    suffix += ".tmp";
    temporary = file;
    temporary += suffix;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

int WriteAll(int fd, std::string_view contents) {
  for (std::size_t done = 0; done < contents.size();) {
    const ssize_t wrote = ::write(fd, contents.data() + done, contents.size() - done);
    if (wrote > 0)
      done += static_cast<std::size_t>(wrote);
    else if (wrote < 0 && errno != EINTR)
      return errno;
  }
  return 0;
}

// The old file's mode, when there is one.
int KeepMode(int fd, const std::filesystem::path& file) {
  struct stat old {};
  if (::stat(file.c_str(), &old) != 0) return errno == ENOENT ? 0 : errno;
  return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

// The rename itself is on disk only once the folder is: without this a crash could bring back the
// old file after the new one was reported written.
void SyncFolder(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::error_code ReplaceFile(const std::filesystem::path& file, std::string_view contents) {
  LetFileSizeLimitsFailWrites();
  const std::filesystem::path target = Target(file);
  std::filesystem::path temporary;
  const int fd = CreateBeside(target, temporary);
  if (fd < 0) return Errno(errno);
  int error = KeepMode(fd, target);
  if (error == 0) error = WriteAll(fd, contents);
  // Flushed before the rename: otherwise a crash can leave the new name on an empty file.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return Errno(error);
  }
  SyncFolder(target);
  return {};
}
