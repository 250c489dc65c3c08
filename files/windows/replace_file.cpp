// ReplaceFile on Windows: written beside the file through a stream, then renamed over it with
// std::filesystem::rename, which replaces an existing file (MoveFileExW with
// MOVEFILE_REPLACE_EXISTING). A new file takes its access rights from its folder, as every file
// there does; there is no mode to keep.
#include "files/replace_file.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace {

// A name beside `file` that nothing has yet.
std::filesystem::path FreeNameBeside(const std::filesystem::path& file) {
  std::random_device seed;
  std::mt19937 random(seed());
  std::filesystem::path temporary;
  do {
    std::string suffix(1, '.');
    suffix += std::to_string(random() % 1000000);
    suffix += ".tmp";
    temporary = file;
    temporary += suffix;
  } while (std::filesystem::exists(temporary));
  return temporary;
}

std::error_code Written(const std::filesystem::path& temporary, std::string_view contents) {
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) return std::make_error_code(std::errc::permission_denied);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  out.flush();
  if (!out) return std::make_error_code(std::errc::io_error);
  out.close();
  return out ? std::error_code() : std::make_error_code(std::errc::io_error);
}

}  // namespace

std::error_code ReplaceFile(const std::filesystem::path& file, std::string_view contents) {
  const std::filesystem::path temporary = FreeNameBeside(file);
  std::error_code error = Written(temporary, contents);
  if (!error) std::filesystem::rename(temporary, file, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
  }
  return error;
}
