#include "display/linux/kde_input_device.h"

#include <chrono>
#include <filesystem>
#include <vector>

#include "display/linux/command_output.h"
#include "display/linux/gvariant_text.h"

namespace {

// A bus call answers in milliseconds; a KWin that hangs must not keep the calibration waiting.
constexpr std::chrono::milliseconds GDBUS_LIMIT{3000};

std::optional<std::string> EventOf(const std::string& eventNode) {
  std::string event = std::filesystem::path(eventNode).filename().string();
  if (event.rfind("event", 0) != 0) return std::nullopt;
  return event;
}

// A call on the input device's properties; none when it fails.
std::optional<std::string> PropertyCall(const std::string& event, const char* method,
                                        const std::vector<std::string>& arguments) {
  std::vector<std::string> call{"gdbus",
                                "call",
                                "--session",
                                "--dest",
                                "org.kde.KWin",
                                "--object-path",
                                "/org/kde/KWin/InputDevice/" + event,
                                "--method",
                                std::string("org.freedesktop.DBus.Properties.") + method,
                                "org.kde.KWin.InputDevice",
                                "outputName"};
  call.insert(call.end(), arguments.begin(), arguments.end());
  return CommandOutput(call, GDBUS_LIMIT);
}

// A GVariant holding a string in single quotes, as gdbus reads its arguments: <'HDMI-A-1'>.
std::string BoxedString(const std::string& text) {
  std::string boxed = "<'";
  for (const char c : text) {
    if (c == '\\' || c == '\'') boxed.push_back('\\');
    boxed.push_back(c);
  }
  boxed.append("'>");
  return boxed;
}

}  // namespace

std::optional<std::string> KdeOutputName(const std::string& eventNode) {
  const std::optional<std::string> event = EventOf(eventNode);
  const std::optional<std::string> printed = event ? PropertyCall(*event, "Get", {}) : std::nullopt;
  return printed ? ParseBoxedString(*printed) : std::nullopt;
}

bool SetKdeOutputName(const std::string& eventNode, const std::string& output) {
  const std::optional<std::string> event = EventOf(eventNode);
  return event && PropertyCall(*event, "Set", {BoxedString(output)});
}
