#include "display/linux/kde_input_device.h"

#include <chrono>
#include <filesystem>

#include "display/linux/command_output.h"
#include "display/linux/gvariant_text.h"

namespace {

// A bus call answers in milliseconds; a KWin that hangs must not keep the calibration waiting.
constexpr std::chrono::milliseconds GDBUS_LIMIT{3000};

}  // namespace

std::optional<std::string> KdeOutputName(const std::string& eventNode) {
  const std::string event = std::filesystem::path(eventNode).filename().string();
  if (event.rfind("event", 0) != 0) return std::nullopt;
  const std::optional<std::string> printed =
      CommandOutput({"gdbus", "call", "--session", "--dest", "org.kde.KWin", "--object-path",
                     "/org/kde/KWin/InputDevice/" + event, "--method", "org.freedesktop.DBus.Properties.Get",
                     "org.kde.KWin.InputDevice", "outputName"},
                    GDBUS_LIMIT);
  return printed ? ParseBoxedString(*printed) : std::nullopt;
}
