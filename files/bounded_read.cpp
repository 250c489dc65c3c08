/*
 * Reads a file or a stream into memory up to a limit, and reports a refusal as a ReadProblem that
 * Described turns into words. Files are checked by type before and after opening, then read
 * through the descriptor; streams skip the type check. Both readers ask for one byte beyond the
 * limit to tell a full input from an oversized one.
 */
#include "files/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

std::string TypeName(mode_t type) {
  switch (type) {
    case S_IFDIR:
      return "a directory";
    case S_IFIFO:
      return "a FIFO";
    case S_IFCHR:
      return "a character device";
    case S_IFBLK:
      return "a block device";
    case S_IFSOCK:
      return "a socket";
  }
  return "not a file";
}

// 65536 gives "64 KiB" and 1000 gives "1000 bytes", so the limit is never rounded.
std::string Size(std::size_t bytes) {
  if (bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

ReadProblem Failed(ReadProblem::Kind kind, int error) { return {kind, error, 0}; }

// None means a regular file. Only the S_IFMT bits are kept, since TypeName compares against them
// alone.
std::optional<ReadProblem> NotRegular(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return std::nullopt;
  return ReadProblem{ReadProblem::Kind::NotAFile, 0, static_cast<mode_t>(status.st_mode & S_IFMT)};
}

// Up to `limit` + 1 bytes of `fd`, which is no more than it takes to know that it holds too many.
std::variant<std::string, ReadProblem> ReadUpTo(int fd, std::size_t limit) {
  std::string text(limit + 1, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    // A read may return less than asked, so the loop goes on until end of file or a full buffer;
    // an interrupted call is simply repeated. With a limit of 65536, a file of exactly that size
    // ends on a zero read and passes, while one more byte fills the buffer and is refused.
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

std::string Described(const ReadProblem& problem, std::size_t limit) {
  switch (problem.kind) {
    case ReadProblem::Kind::NotAFile:
      return "is " + TypeName(problem.type) + ", not a regular file";
    case ReadProblem::Kind::TooLarge:
      return "larger than " + Size(limit);
    case ReadProblem::Kind::CannotOpen:
    case ReadProblem::Kind::ReadFailed:
      break;
  }
  return std::strerror(problem.error);
}

std::variant<std::string, ReadProblem> ReadRegularFile(const std::filesystem::path& file, std::size_t limit) {
  // Looked at first, so that a device is not even opened: opening one may already do something.
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return Failed(ReadProblem::Kind::CannotOpen, errno);
  if (std::optional<ReadProblem> problem = NotRegular(status)) return *problem;
  // Not blocking, and checked again once open: what was looked at may have been replaced by a FIFO.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failed(ReadProblem::Kind::CannotOpen, errno);
  // Only a starting value: each branch below replaces it. Keeping the outcome here lets every path
  // reach the close, with errno already saved before close can change it.
  std::variant<std::string, ReadProblem> result = Failed(ReadProblem::Kind::ReadFailed, 0);
  // Asks about the open descriptor, not the name, so the answer holds for the very file that is
  // read.
  if (::fstat(fd, &status) != 0)
    result = Failed(ReadProblem::Kind::ReadFailed, errno);
  else if (std::optional<ReadProblem> problem = NotRegular(status))
    result = *problem;
  else
    result = ReadUpTo(fd, limit);
  ::close(fd);
  return result;
}

std::variant<std::string, ReadProblem> ReadStream(std::istream& in, std::size_t limit) {
  std::string text(limit + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  const auto got = static_cast<std::size_t>(in.gcount());
  // A short input sets eofbit and failbit, which is the normal case here, so only badbit counts as
  // a failure. EIO stands in when errno is 0, which would otherwise be described as success.
  if (in.bad()) return Failed(ReadProblem::Kind::ReadFailed, errno != 0 ? errno : EIO);
  if (got > limit) return Failed(ReadProblem::Kind::TooLarge, 0);
  text.resize(got);
  return text;
}
