/*
 * Finds the vendor and product ids in an interface path by text search. The path is lowered once,
 * so the keys and hex digits need matching in one case only, and a path with just one of the ids
 * gives none.
 */
#include "device/windows/interface_path.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace {

constexpr std::size_t ID_DIGITS = 4;

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// The four hex digits after `key` (such as "vid_"), which must start a component: at the start, or
// after '#', '&' or '\'.
std::optional<std::uint16_t> IdAfter(const std::string& path, std::string_view key) {
  for (std::size_t at = path.find(key); at != std::string::npos; at = path.find(key, at + 1)) {
    // A key inside a longer word is passed over and the search goes on, but a proper component
    // without four hex digits ends it.
    if (at != 0 && path[at - 1] != '#' && path[at - 1] != '&' && path[at - 1] != '\\') continue;
    const std::size_t digits = at + key.size();
    if (path.size() < digits + ID_DIGITS) return std::nullopt;
    std::uint16_t id = 0;
    for (std::size_t i = digits; i < digits + ID_DIGITS; ++i) {
      if (!std::isxdigit(static_cast<unsigned char>(path[i]))) return std::nullopt;
      const char c = path[i];
      // The text is already lower case, so letters count from 'a' as 10: "7a01" runs 7, 122, 1952,
      // 31233.
      id = static_cast<std::uint16_t>(id * 16 + (c <= '9' ? c - '0' : c - 'a' + 10));
    }
    return id;
  }
  return std::nullopt;
}

}  // namespace

std::optional<HidAttributes> IdsFromInterfacePath(std::string_view path) {
  const std::string lowered = Lowered(path);
  const std::optional<std::uint16_t> vendor = IdAfter(lowered, "vid_");
  const std::optional<std::uint16_t> product = IdAfter(lowered, "pid_");
  if (!vendor || !product) return std::nullopt;
  return HidAttributes{*vendor, *product};
}
