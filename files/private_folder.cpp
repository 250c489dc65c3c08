#include "files/private_folder.h"

#include <sys/stat.h>

#include <cerrno>

std::error_code MakePrivateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder.parent_path(), error);
  if (error) return error;
  // mkdir with its mode, not a folder made and then restricted: no moment in which others may look.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {errno, std::generic_category()};
  if (!std::filesystem::is_directory(folder, error) && !error)
    return std::make_error_code(std::errc::not_a_directory);
  return error;
}
