// A folder for what one user keeps (their state folder): made so that only that user may look in.
#pragma once

#include <filesystem>
#include <system_error>

// Makes `folder`, and the folders above it that are missing. A new `folder` is the user's alone
// from the start (mode 0700 on POSIX; on Windows a new folder inherits the profile folder's access,
// which is already the user's); one that exists is left as it is. Fails when `folder` cannot be
// made, or a file stands where it should be.
std::error_code MakePrivateFolder(const std::filesystem::path& folder);
