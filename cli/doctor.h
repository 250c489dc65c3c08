// `tactoractl doctor`: what a technician checks on a machine where the screen misbehaves, in one
// run: the controllers found, whether this user may open each, the udev rules installed and applied,
// the site's setting file, the last apply at plug-in, where the desktop maps the touches, and a
// calibration the desktop would stack on the controller's. Each check passes or fails with the fix.
//
// What it reads of the machine beyond the controllers comes through DoctorSystem, so that tests give
// the files' places and the nodes' state as data; the program fills it with the Linux reads.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/desktop_view.h"

struct CommandContext;

struct DoctorCheck {
  std::string name;  // one of the names the man page lists: "controllers", "access", ...
  bool ok = false;
  std::string detail;  // what was found
  std::string fix;     // what to do, when it failed; empty when it passed
};

// The site's setting, applied by tactora-apply@.service to each controller that appears.
constexpr char SITE_SETTINGS_FILE[] = "/etc/tactora/settings.json";
// The rule that gives the controller's node to its users, and the one that starts the apply unit.
constexpr char ACCESS_RULE_FILE[] = "70-tactora.rules";
constexpr char APPLY_RULE_FILE[] = "71-tactora-apply.rules";

struct DoctorSystem {
  // Where udev reads rules from: the package's own place first.
  std::vector<std::filesystem::path> rulesFolders = {"/usr/lib/udev/rules.d", "/lib/udev/rules.d",
                                                     "/etc/udev/rules.d"};
  std::filesystem::path siteFile = SITE_SETTINGS_FILE;
  std::filesystem::path lastApplyFile;  // see apply_journal.h; empty: the packaged unit's
  // How a controller's node differs from what the access rule makes of it, in words that follow its
  // name; none when it stands as the rule leaves it. Unset: not checked (the demo controller).
  std::function<std::optional<std::string>(const std::string& node)> ruleNotApplied;
  // What the desktop does with the touches of the controller's node (display/desktop_view.h): its
  // monitors, its mapping and the matrices it sets. `info` reports it too. Unset: not checked.
  std::function<DesktopView(const std::string& node)> desktopView;
};

// Every check, in the order a technician works through them.
std::vector<DoctorCheck> RunDoctorChecks(const CommandContext& context, const DoctorSystem& system);

// "✓ name: detail", or "✗ name: detail" with each line of the fix below it, indented.
std::string DoctorText(const std::vector<DoctorCheck>& checks);
// One object: {"ok": bool, "checks": [{"name", "ok", "detail", "fix"}, ...]}, fix null on a pass.
std::string DoctorJson(const std::vector<DoctorCheck>& checks);

// Exit status of doctor when a check fails; 0 when every one passes.
constexpr int DOCTOR_FOUND_FAULTS = 1;
int DoctorCommand(const CommandContext& context, const DoctorSystem& system, bool json);
