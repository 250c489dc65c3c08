// What Tactora keeps on the computer: before a change replaces a controller's saved setting, the
// parameter block the controller reported is kept with the time and the controller's serial
// number, the last ten per controller, so that the change can be undone. One file per controller
// in the user's state folder, replaced whole at each change (files/replace_file.h), so that a crash
// or a full disk leaves the history as it was. Another program changing the same controller waits
// for the controller's sequence lock, which the keeping runs under, so no entry is lost to a race.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "device/protocol.h"

// The formats the history's messages are filled from, for the windows that show them translated.
extern const char* const HISTORY_MESSAGE_FORMATS[4];

constexpr std::size_t KEPT_PER_CONTROLLER = 10;

struct KeptSetting {
  std::string time;  // UTC, as ISO 8601 writes it: "2026-12-16T17:20:03Z"
  std::string serial;
  ParameterBlock block;
};

// The value of an environment variable, or none when it is not set.
using EnvironmentVariable = std::function<std::optional<std::string>(const std::string& name)>;

// $XDG_STATE_HOME/tactora, or ~/.local/state/tactora when that is not set; none when neither it
// nor HOME is an absolute path (the base directory rules ignore a relative one).
std::optional<std::filesystem::path> UserHistoryFolder(const EnvironmentVariable& variable);

class SettingHistory {
 public:
  using Now = std::function<std::chrono::system_clock::time_point()>;

  // No folder: nothing can be kept, and every Keep says why.
  explicit SettingHistory(
      std::optional<std::filesystem::path> folder, Now now = [] { return std::chrono::system_clock::now(); });

  // The file that holds `serial`'s history; every controller has its own, a controller without a
  // serial number too.
  std::optional<std::filesystem::path> FileOf(const std::string& serial) const;

  // `serial`'s kept settings, oldest first; none kept is an empty list. A file that cannot be read,
  // or that is not a history of this controller, is refused with the reason in words.
  std::variant<std::vector<KeptSetting>, std::string> Read(const std::string& serial) const;
  // Keeps `block` as the newest of `serial`'s settings, and only the last ten. A block equal to the
  // newest kept is not kept twice: a change repeated would otherwise push out the settings worth
  // going back to. Why it could not keep it, in words; nothing when it did. A history it cannot
  // read is left as it is, not overwritten.
  std::optional<std::string> Keep(const std::string& serial, const ParameterBlock& block) const;
  // Takes the newest `count` settings out of `serial`'s history.
  std::optional<std::string> DropNewest(const std::string& serial, std::size_t count) const;

 private:
  std::optional<std::string> Write(const std::string& serial, const std::vector<KeptSetting>& kept) const;

  std::optional<std::filesystem::path> folder_;
  Now now_;
};
