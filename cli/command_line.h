// tactoractl's command line: the options and subcommands, where the controller comes from (the
// machine's own, or the demo controller), and the trace of every frame.
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/doctor.h"
#include "device/clock.h"
#include "device/hid_transport.h"
#include "display/touch_screen_mapping.h"

// What the program runs in. Tests give it their own streams, clock and controllers.
struct CliEnvironment {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  Clock& clock;  // behind every transaction's pause, and the demo controller's replies
  // The machine's controllers; asked for only when the demo controller is not.
  std::function<std::unique_ptr<HidBackend>()> systemBackend;
  // What a node this user may not open shows of the reason; unset, the messages give the general fix.
  AccessInspector inspectAccess = {};
  // Where each apply's outcome is kept besides its output (see apply_journal.h); unset, nowhere.
  std::function<void(const ApplyResult&)> recordApply = {};
  // What doctor reads of the machine besides the controllers; with the demo controller, its nodes'
  // own checks are left out, as they are not the machine's.
  DoctorSystem doctor = {};
  // Where the settings replaced by a change are kept (history/setting_history.h): the user's state
  // folder; none, and each change warns that it cannot be undone.
  std::optional<std::filesystem::path> historyFolder = {};
  // The window system's monitors, where a display can be reached: what demo mode's desktop maps the
  // simulated touches onto. Unset, none.
  std::function<std::optional<std::vector<Monitor>>()> monitors = {};
};

// Runs the command that `arguments` (the program's name first) give and returns the exit status,
// as sysexits.h numbers them: EX_USAGE for arguments that make no command.
int RunTactoractl(const std::vector<std::string>& arguments, const CliEnvironment& environment);
