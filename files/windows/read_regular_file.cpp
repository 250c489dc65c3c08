// ReadRegularFile on Windows, through std::filesystem and a binary stream: Windows has no FIFO that
// an open would wait on, so looking at the path once is enough. Errors are given as errno numbers,
// as the rest of the programs read them.
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "files/bounded_read.h"

namespace {

ReadProblem Failed(ReadProblem::Kind kind, int error) { return {kind, error, FileKind::Other}; }

FileKind KindOf(std::filesystem::file_type type) {
  switch (type) {
    case std::filesystem::file_type::directory:
      return FileKind::Directory;
    case std::filesystem::file_type::fifo:
      return FileKind::Fifo;
    case std::filesystem::file_type::character:
      return FileKind::CharacterDevice;
    case std::filesystem::file_type::block:
      return FileKind::BlockDevice;
    case std::filesystem::file_type::socket:
      return FileKind::Socket;
    default:
      return FileKind::Other;
  }
}

}  // namespace

std::variant<std::string, ReadProblem> ReadRegularFile(const std::filesystem::path& file, std::size_t limit) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found)
    return Failed(ReadProblem::Kind::CannotOpen, ENOENT);
  if (error) return Failed(ReadProblem::Kind::CannotOpen, EACCES);
  if (status.type() != std::filesystem::file_type::regular)
    return ReadProblem{ReadProblem::Kind::NotAFile, 0, KindOf(status.type())};
  std::ifstream in(file, std::ios::binary);
  if (!in) return Failed(ReadProblem::Kind::CannotOpen, EACCES);
  std::string text(limit + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return Failed(ReadProblem::Kind::ReadFailed, EIO);
  const auto got = static_cast<std::size_t>(in.gcount());
  if (got > limit) return Failed(ReadProblem::Kind::TooLarge, 0);
  text.resize(got);
  return text;
}
