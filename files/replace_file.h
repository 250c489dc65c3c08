// A file replaced whole: written beside itself, flushed to disk and renamed over the old one, so
// that a reader, a crash, a full disk or a file-size limit leaves either the old file or the new
// one, never part of either.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

// Makes `file` hold exactly `contents`. An existing file keeps its mode; a new one gets 0666 less
// the umask, as any file a program creates. Through a symbolic link, the file it points to is
// replaced and the link stays. On failure `file` is as it was, nothing is left beside it, and the
// error says why (EFBIG for a file-size limit: the signal it raises is ignored).
std::error_code ReplaceFile(const std::filesystem::path& file, std::string_view contents);
