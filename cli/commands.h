// What each of tactoractl's commands does, once its arguments are read: find the controller, hand
// the change to the control layer's sequence, and say how it went. Each returns its exit status,
// as sysexits.h numbers them.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "cli/apply_report.h"
#include "control/settings.h"
#include "device/hid_transport.h"
#include "device/link.h"
#include "device/survey.h"
#include "display/touch_screen_mapping.h"
#include "history/setting_history.h"

// The program's name, before each of its messages.
constexpr char PROGRAM_NAME[] = "tactoractl";

// Why this user may not open `node` and the command that fixes it, in lines for a terminal, when the
// platform can tell (on Linux: device/linux/access_diagnosis.h).
using AccessInspector = std::function<std::optional<std::string>(const std::string& node)>;

struct DoctorSystem;

// What a command works with. Messages go to `err`, in words that say what to do; `out` carries
// only what the command was asked for.
struct CommandContext {
  const LinkServices& services;
  HidBackend& backend;
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  // Which controller: by default the first that discovery finds, as the panel takes it. A change
  // is not sent while several are attached and none is chosen.
  ControllerChoice choice = {};
  AccessInspector inspectAccess = {};
  // Nothing on success: no confirmation of a change, no note of the controller read.
  bool quiet = false;
  // Where each apply's outcome is kept besides its output (see apply_journal.h); unset, nowhere.
  std::function<void(const ApplyResult&)> recordApply = {};
  // What doctor reads of the machine besides the controllers (see doctor.h); only doctor needs it.
  const DoctorSystem* doctor = nullptr;
  // Where the setting is kept before a change replaces the saved one, so that undo can bring it back.
  SettingHistory history{std::nullopt};
  // The touch screen's monitor by name (`--screen`): info says whether the desktop maps the
  // touches onto it. Empty: not asked.
  std::string touchScreen = {};
};

// Why this user may not open `node`, with the fix, in lines for a terminal, as the node shows it
// through inspectAccess; or the general fix.
std::string AccessFix(const CommandContext& context, const std::string& node);

// The name that stands for standard input or output in place of a file.
constexpr char STANDARD_STREAM[] = "-";

// Every HID interface with discovery's verdict on it; EX_OK when one of them is a controller.
int ListCommand(const CommandContext& context, bool json);
// Like backup, it names the controller it read on standard error.
int ShowInfo(const CommandContext& context, bool json);
// Each change confirms itself in one line on standard output once the controller has saved it. With
// several controllers attached and none chosen, nothing is sent and the status is EX_USAGE.
int SetTouchModeCommand(const CommandContext& context, std::uint8_t touchMode);
// Switched on with delay position `delay`, or with the delay the panel would send: the current one
// when right click is already on, else position 0.
int SetRightClickCommand(const CommandContext& context, bool on, std::optional<int> delay);
// Only while right click is on: the controller keeps no delay while it is off, and a new delay
// would switch it on. With it off, nothing is sent and the status is EX_USAGE.
int SetDelayCommand(const CommandContext& context, int delay);
int SetMirrorCommand(const CommandContext& context, Axis axis, bool mirrored);
int SetSwapCommand(const CommandContext& context, bool swapped);
// reset, restore and apply keep the setting they replace in the history first; a history that
// cannot be written is warned of, and the change goes on (see control/replacement.h).
int ResetCommand(const CommandContext& context);
// `file` may be STANDARD_STREAM.
int BackupCommand(const CommandContext& context, const std::string& file);
// The whole file is checked before anything is sent: a bad one sends nothing and gives EX_DATAERR.
int RestoreCommand(const CommandContext& context, const std::string& file);

// Puts back the newest kept setting that differs from the controller's, with the fewest steps and
// one save, and takes it out of the history, so that the next undo goes one change further back.
// EX_NOINPUT when there is nothing to undo, EX_DATAERR for a history that is not one.
int UndoCommand(const CommandContext& context);
// The controller's kept settings, newest first: a line each, or one JSON object.
int HistoryCommand(const CommandContext& context, bool json);
// For a program killed outright during a calibration: leaves calibration mode and puts back the
// whole setting the controller reports, or with `fromHistory` the newest kept one, right click
// included, and saves it.
int RecoverCommand(const CommandContext& context, bool fromHistory);

// `apply --check`'s status when the controller holds a setting other than the one wanted.
constexpr int APPLY_WOULD_CHANGE = 2;

struct ApplyOptions {
  bool check = false;  // only the query goes out
  bool diff = false;   // each field that differs, as "field: old → new"
  bool json = false;   // one object on standard output (see ApplyJson), failures included
};

// Brings the controller to the setting `file` wants, whole or in part, with the fewest steps and one
// save, then reads it back to confirm. Nothing differing, nothing is written, not even a save. The
// file is checked first: a bad one sends nothing and gives EX_DATAERR. Like any change, it is not
// sent while several controllers are attached and none is chosen.
int ApplyCommand(const CommandContext& context, const std::string& file, const ApplyOptions& options);
