// Inputs read whole, but never more than a bound: a file that claims to be a backup or a state may
// be a device that never ends, a FIFO that never starts, or simply far too large.
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>
#include <variant>

// What any of the programs' inputs may hold: far more than a backup or a demo state needs.
constexpr std::size_t INPUT_LIMIT = 64 * 1024;

// What a path that is not a regular file is instead.
enum class FileKind { Directory, Fifo, CharacterDevice, BlockDevice, Socket, Other };

struct ReadProblem {
  enum class Kind {
    CannotOpen,  // `error` says why; ENOENT for a file that is not there
    NotAFile,    // not a regular file: `type` says what it is instead
    TooLarge,    // more than the limit
    ReadFailed,  // `error` says why
  };
  Kind kind;
  int error = 0;
  FileKind type = FileKind::Other;  // for NotAFile
};

// Words that follow the input's name: "is a directory, not a regular file", "larger than 64 KiB",
// or the system's text for the error.
std::string Described(const ReadProblem& problem, std::size_t limit = INPUT_LIMIT);

// The whole of `file`, a regular file, when it holds at most `limit` bytes. Anything else is
// refused before a byte of it is read, and without waiting: a FIFO with no writer is not waited for.
// At most `limit` + 1 bytes are ever read.
std::variant<std::string, ReadProblem> ReadRegularFile(const std::filesystem::path& file,
                                                       std::size_t limit = INPUT_LIMIT);

// The rest of `in` (standard input: a pipe is fine there), when it holds at most `limit` bytes;
// at most `limit` + 1 are read.
std::variant<std::string, ReadProblem> ReadStream(std::istream& in, std::size_t limit = INPUT_LIMIT);
