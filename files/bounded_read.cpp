/*
 * Reads a stream into memory up to a bound, and words the problems that reading an input can meet,
 * so that a caller can put the input's name in front.
 */
#include "files/bounded_read.h"

#include <cerrno>
#include <cstring>

namespace {

std::string TypeName(FileKind type) {
  switch (type) {
    case FileKind::Directory:
      return "a directory";
    case FileKind::Fifo:
      return "a FIFO";
    case FileKind::CharacterDevice:
      return "a character device";
    case FileKind::BlockDevice:
      return "a block device";
    case FileKind::Socket:
      return "a socket";
    case FileKind::Other:
      break;
  }
  return "not a file";
}

std::string Size(std::size_t bytes) {
  // 65536 gives "64 KiB", while 1000, no whole number of KiB, gives "1000 bytes".
  if (bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

ReadProblem Failed(ReadProblem::Kind kind, int error) { return {kind, error, FileKind::Other}; }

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

std::variant<std::string, ReadProblem> ReadStream(std::istream& in, std::size_t limit) {
  // The one byte extra tells a full input from one too long: with a limit of 65536, reading 65536
  // bytes passes and 65537 is refused.
  std::string text(limit + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  const auto got = static_cast<std::size_t>(in.gcount());
  // Only bad() counts as failure: an input shorter than the buffer sets eofbit and failbit too,
  // and that is the normal case.
  if (in.bad()) return Failed(ReadProblem::Kind::ReadFailed, errno != 0 ? errno : EIO);
  if (got > limit) return Failed(ReadProblem::Kind::TooLarge, 0);
  text.resize(got);
  return text;
}
