#include "display/linux/gnome_touchscreen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "display/linux/command_output.h"
#include "display/linux/gvariant_text.h"

namespace {

constexpr char SCHEMA[] = "org.gnome.desktop.peripherals.touchscreen";
// gsettings reads the dconf database directly; the limit is for a backend that hangs on its bus.
constexpr std::chrono::milliseconds GSETTINGS_LIMIT{3000};

}  // namespace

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
