/*
 * Makes the folder and its missing parents in one call, then checks that a folder stands there.
 */
#include "files/private_folder.h"

std::error_code MakePrivateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return error;
  if (!std::filesystem::is_directory(folder, error) && !error)
    return std::make_error_code(std::errc::not_a_directory);
  return error;
}
