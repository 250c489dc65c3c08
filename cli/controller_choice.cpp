/*
 * Reduces survey verdicts to the attached controllers and words the refusal shown when a change
 * could go to several. AttachedControllers does the filtering; ChooseOneMessage takes such a list,
 * measures its columns, then writes a line per controller ending in the option that ChoosingOption
 * picks. ShellWord quotes that option's value, so the line can be pasted into a shell.
 */
#include "cli/controller_choice.h"

#include <algorithm>
#include <string_view>

namespace {

// `text` as one word that a shell passes on unchanged, for a line to be copied.
std::string ShellWord(const std::string& text) {
  constexpr std::string_view plain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.,:/+@%=";
  if (!text.empty() && text.find_first_not_of(plain) == std::string::npos) return text;
  std::string quoted = "'";
  // Single quotes keep every character literal except the quote itself, so each one closes the
  // quoting, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool SerialShared(const std::vector<AttachedController>& controllers, const std::string& serial) {
  // The list includes the controller being asked about, so a serial is shared only from a count of
  // two.
  return std::count_if(controllers.begin(), controllers.end(),
                       [&serial](const AttachedController& other) { return other.serial == serial; }) > 1;
}

std::string ChoosingOption(const std::vector<AttachedController>& controllers,
                           const AttachedController& controller) {
  if (controller.serial && !SerialShared(controllers, *controller.serial))
    return "--serial " + ShellWord(*controller.serial);
  return "--device " + ShellWord(controller.path);
}

std::string Padded(const std::string& text, std::size_t width) {
  // `width` must be at least the text's length, because the unsigned subtraction would otherwise
  // wrap to a huge count. A 12-character path in a column of 14 gets 14 - 12 + 2 = 4 spaces.
  return text + std::string(width - text.size() + 2, ' ');
}

}  // namespace

std::vector<AttachedController> AttachedControllers(const std::vector<InterfaceVerdict>& interfaces) {
  std::vector<AttachedController> controllers;
  for (const InterfaceVerdict& seen : interfaces)
    if (seen.verdict == Verdict::Controller && seen.path) controllers.push_back({*seen.path, seen.serial});
  return controllers;
}

std::string ChooseOneMessage(const std::vector<AttachedController>& controllers) {
  std::size_t pathWidth = 0, serialWidth = 0;
  // The widths need a full pass first, since Padded relies on the longest entry of each column.
  for (const AttachedController& controller : controllers) {
    pathWidth = std::max(pathWidth, controller.path.size());
    serialWidth = std::max(serialWidth, SerialWords(controller.serial).size());
  }
  std::string message = std::to_string(controllers.size()) +
                        " controllers are attached, and a change goes to one only: choose it with the\n"
                        "option beside it, and run the command again. Nothing was sent.\n";
  for (const AttachedController& controller : controllers)
    message += "  " + Padded(controller.path, pathWidth) +
               Padded(SerialWords(controller.serial), serialWidth) + ChoosingOption(controllers, controller) +
               "\n";
  return message;
}

std::string SerialWords(const std::optional<std::string>& serial) {
  return serial && !serial->empty() ? "serial " + *serial : "no serial number";
}
