// ReadRegularFile on POSIX systems: looked at with stat, read with a non-blocking descriptor.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "files/bounded_read.h"

namespace {

FileKind KindOf(mode_t type) {
  switch (type) {
    case S_IFDIR:
      return FileKind::Directory;
    case S_IFIFO:
      return FileKind::Fifo;
    case S_IFCHR:
      return FileKind::CharacterDevice;
    case S_IFBLK:
      return FileKind::BlockDevice;
    case S_IFSOCK:
      return FileKind::Socket;
  }
  return FileKind::Other;
}

ReadProblem Failed(ReadProblem::Kind kind, int error) { return {kind, error, FileKind::Other}; }

std::optional<ReadProblem> NotRegular(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return std::nullopt;
  return ReadProblem{ReadProblem::Kind::NotAFile, 0, KindOf(status.st_mode & S_IFMT)};
}

// Up to `limit` + 1 bytes of `fd`, which is no more than it takes to know that it holds too many.
std::variant<std::string, ReadProblem> ReadUpTo(int fd, std::size_t limit) {
  std::string text(limit + 1, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t read = ::read(fd, text.data() + got, text.size() - got);
    if (read == 0) break;
    if (read > 0)
      got += static_cast<std::size_t>(read);
    else if (errno != EINTR)
      return Failed(ReadProblem::Kind::ReadFailed, errno);
  }
  if (got > limit) return Failed(ReadProblem::Kind::TooLarge, 0);
  text.resize(got);
  return text;
}

}  // namespace

std::variant<std::string, ReadProblem> ReadRegularFile(const std::filesystem::path& file, std::size_t limit) {
  // Looked at first, so that a device is not even opened: opening one may already do something.
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return Failed(ReadProblem::Kind::CannotOpen, errno);
  if (std::optional<ReadProblem> problem = NotRegular(status)) return *problem;
  // Not blocking, and checked again once open: what was looked at may have been replaced by a FIFO.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failed(ReadProblem::Kind::CannotOpen, errno);
  std::variant<std::string, ReadProblem> result = Failed(ReadProblem::Kind::ReadFailed, 0);
  if (::fstat(fd, &status) != 0)
    result = Failed(ReadProblem::Kind::ReadFailed, errno);
  else if (std::optional<ReadProblem> problem = NotRegular(status))
    result = *problem;
  else
    result = ReadUpTo(fd, limit);
  ::close(fd);
  return result;
}
