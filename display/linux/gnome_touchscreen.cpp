#include "display/linux/gnome_touchscreen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "display/linux/command_output.h"

namespace {

constexpr char SCHEMA[] = "org.gnome.desktop.peripherals.touchscreen";
// gsettings reads the dconf database directly; the limit is for a backend that hangs on its bus.
constexpr std::chrono::milliseconds GSETTINGS_LIMIT{3000};

void SkipSpaces(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t'))
    text.remove_prefix(1);
}

// One quoted string at the start of `text`, as GVariant's text format writes it: in single quotes,
// or in double quotes when it holds a single quote, with backslash escapes.
std::optional<std::string> QuotedString(std::string_view& text) {
  if (text.empty() || (text.front() != '\'' && text.front() != '"')) return std::nullopt;
  const char quote = text.front();
  text.remove_prefix(1);
  std::string value;
  while (!text.empty() && text.front() != quote) {
    char c = text.front();
    text.remove_prefix(1);
    if (c == '\\') {
      if (text.empty()) return std::nullopt;
      c = text.front() == 'n' ? '\n' : text.front() == 't' ? '\t' : text.front();
      text.remove_prefix(1);
    }
    value += c;
  }
  if (text.empty()) return std::nullopt;
  text.remove_prefix(1);
  return value;
}

}  // namespace

std::optional<std::vector<std::string>> ParseStringArray(std::string_view text) {
  SkipSpaces(text);
  if (text.substr(0, 3) == "@as") text.remove_prefix(3);
  SkipSpaces(text);
  if (text.empty() || text.front() != '[') return std::nullopt;
  text.remove_prefix(1);
  std::vector<std::string> strings;
  SkipSpaces(text);
  if (!text.empty() && text.front() == ']') {
    text.remove_prefix(1);
  } else {
    for (;;) {
      SkipSpaces(text);
      std::optional<std::string> value = QuotedString(text);
      if (!value) return std::nullopt;
      strings.push_back(std::move(*value));
      SkipSpaces(text);
      if (text.empty()) return std::nullopt;
      const char next = text.front();
      text.remove_prefix(1);
      if (next == ']') break;
      if (next != ',') return std::nullopt;
    }
  }
  SkipSpaces(text);
  if (!text.empty()) return std::nullopt;
  return strings;
}

std::optional<std::vector<std::string>> GnomeTouchscreenOutput(const UsbIds& ids) {
  // The path mutter gives each touch screen: its USB ids in four lowercase hex digits each.
  char path[128];
  std::snprintf(path, sizeof path, "%s:/org/gnome/desktop/peripherals/touchscreens/%04x:%04x/", SCHEMA,
                ids.vendor & 0xffff, ids.product & 0xffff);
  const std::optional<std::string> printed =
      CommandOutput({"gsettings", "get", path, "output"}, GSETTINGS_LIMIT);
  if (!printed) return std::nullopt;
  std::optional<std::vector<std::string>> output = ParseStringArray(*printed);
  if (output && std::all_of(output->begin(), output->end(), [](const std::string& s) { return s.empty(); }))
    output->clear();
  return output;
}

bool CurrentDesktopIs(const char* desktop) {
  const char* current = std::getenv("XDG_CURRENT_DESKTOP");
  if (!current) return false;
  std::istringstream names(current);
  std::string name;
  while (std::getline(names, name, ':'))
    if (name == desktop) return true;
  return false;
}
