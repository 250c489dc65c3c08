#include "cli/commands.h"

#include <sysexits.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>
#include <variant>

#include "cli/apply_report.h"
#include "cli/controller_choice.h"
#include "cli/desktop_report.h"
#include "cli/doctor.h"
#include "cli/interface_list.h"
#include "cli/setting_text.h"
#include "cli/setting_words.h"
#include "cli/settings_document.h"
#include "control/plan.h"
#include "control/replacement.h"
#include "control/restore.h"
#include "device/link.h"
#include "files/bounded_read.h"
#include "files/replace_file.h"

namespace {

bool MapsOnto(const DesktopView& view, const std::string& monitor) {
  return view.mapping.to == MappedTo::OneMonitor && view.mapping.monitor == monitor;
}

// What info says of the monitor --screen names.
std::string TouchScreenVerdict(const DesktopView& view, const std::string& monitor) {
  const bool known = std::any_of(view.monitors.begin(), view.monitors.end(),
                                 [&monitor](const Monitor& m) { return m.name == monitor; });
  if (view.displayReached && !known) return "no monitor of that name";
  if (MapsOnto(view, monitor)) return "the touches are mapped onto it";
  if (view.mapping.to == MappedTo::Unknown) return "where the touches go is not known";
  return "the touches are mapped elsewhere; Tactora --screen " + monitor + " offers to map them onto it";
}

std::ostream& Say(const CommandContext& context) { return context.err << PROGRAM_NAME << ": "; }

// What a user who may not open the controller's node can do about it, when the node does not say
// more.
constexpr char ACCESS_FIX[] =
    "install the udev rule and, when logged in over SSH, be a member of the plugdev group\n"
    "(man tactoractl, under PERMISSIONS, says how).";

// `refusedNode`: the controller's node that this user may not open, when discovery saw one.
void SayNoController(const CommandContext& context, const std::optional<std::string>& refusedNode) {
  if (refusedNode) {
    Say(context) << "a controller is attached, but this user may not open its hidraw node " << *refusedNode
                 << ":\n"
                 << AccessFix(context, *refusedNode);
    return;
  }
  Say(context) << "no controller found. Check that it is plugged in and that you may open its hidraw node:\n"
               << ACCESS_FIX << " To try tactoractl without hardware, add --demo.\n";
}

void SayNoChosenController(const CommandContext& context, const ChosenController& chosen) {
  const ControllerChoice& choice = context.choice;
  std::ostream& say = Say(context);
  if (chosen.accessRefused && choice.devicePath) {
    say << "this user may not open " << *choice.devicePath << ":\n" << AccessFix(context, *choice.devicePath);
    return;
  }
  say << "no controller";
  if (choice.serial) say << " with serial number " << *choice.serial;
  if (choice.devicePath) say << " at " << *choice.devicePath;
  if (chosen.accessRefused) {
    // Its serial number cannot be read without opening it.
    say << " that this user may open. Another controller is attached\nthat may be the one, at "
        << chosen.refusedPath << ":\n"
        << AccessFix(context, chosen.refusedPath);
    return;
  }
  say << ". Run tactoractl list to see the interfaces there are.\n";
}

// The first controller's node that the interfaces list as refused to this user.
std::optional<std::string> RefusedNode(const std::vector<InterfaceVerdict>& interfaces) {
  const auto refused = std::find_if(interfaces.begin(), interfaces.end(), ControllerRefused);
  if (refused == interfaces.end()) return std::nullopt;
  return refused->path.value_or("");
}

bool ControllerChosen(const ControllerChoice& choice) { return choice.serial || choice.devicePath; }

struct OpenedController {
  ControllerLink link;
  std::string path;  // as enumeration lists it
};

// The controller the user chose by serial number or by node.
std::optional<OpenedController> OpenChosen(const CommandContext& context) {
  const ChosenController chosen = OpenChosenController(context.backend, context.choice);
  if (!chosen.device) {
    // Most likely mistyped: better said than "no controller there".
    if (chosen.nothingAtPath)
      Say(context) << "no controller at " << *context.choice.devicePath
                   << ": there is no such file. Run tactoractl list to see the nodes there are.\n";
    else
      SayNoChosenController(context, chosen);
    return std::nullopt;
  }
  return OpenedController{{context.services, chosen.device, chosen.caps}, chosen.path};
}

// The controller that the user chose, or else the first that discovery finds, exactly as the panel
// takes it. Nothing follows arrivals and removals, so there is nothing to register for.
std::optional<OpenedController> OpenController(const CommandContext& context, DeviceSlot& slot) {
  if (ControllerChosen(context.choice)) return OpenChosen(context);
  if (!FindAndOpenDevice(
          context.backend, slot, [] { return true; }, context.services.showMessage)) {
    SayNoController(context, slot.accessRefused() ? RefusedNode(slot.lastSearch()) : std::nullopt);
    return std::nullopt;
  }
  // Discovery stops at the controller it opens.
  return OpenedController{{context.services, slot.handle(), slot.caps()},
                          slot.lastSearch().back().path.value_or("")};
}

// The controllers attached, when no choice was made and there is more than one to choose from.
std::optional<std::vector<AttachedController>> UnchosenControllers(const CommandContext& context) {
  if (ControllerChosen(context.choice)) return std::nullopt;
  const std::optional<std::vector<InterfaceVerdict>> interfaces = SurveyInterfaces(context.backend);
  if (!interfaces) return std::nullopt;
  std::vector<AttachedController> controllers = AttachedControllers(*interfaces);
  if (controllers.size() < 2) return std::nullopt;
  return controllers;
}

// A step of a sequence, in words.
std::string StepName(std::uint8_t command) {
  std::string name = "a request";
  switch (command) {
    case CMD_QUERY_PARAMETERS:
      name = "the parameter query";
      break;
    case CMD_SET_TOUCH_MODE:
      name = "the touch mode";
      break;
    case CMD_SET_RIGHT_CLICK:
      name = "right click on with its delay";
      break;
    case CMD_DISABLE_RIGHT_CLICK:
      name = "right click off";
      break;
    case CMD_SET_SWAP_XY:
      name = "the axis swap";
      break;
    case CMD_SET_X_CALIBRATION:
      name = "the X calibration";
      break;
    case CMD_SET_Y_CALIBRATION:
      name = "the Y calibration";
      break;
  }
  return name + " (command " + CommandText(command) + ")";
}

void SayNoParameterBlock(const CommandContext& context) {
  Say(context) << "the controller answered the parameter query with something other than its parameters.\n"
                  "Check that it is the touch controller, and try again.\n";
}

// The controller's parameter block; without one, the failure has been told and `failure` is the
// status to exit with.
struct BlockQuery {
  std::optional<ParameterBlock> block;
  int failure = EX_IOERR;
};

BlockQuery QueryBlock(const CommandContext& context, const ControllerLink& link) {
  const ParameterQuery query = QueryParameters(link);
  if (query.busy) return {std::nullopt, EX_TEMPFAIL};
  if (!query.answered)
    Say(context) << "the controller did not answer " << StepName(CMD_QUERY_PARAMETERS)
                 << ". Check its connection and try again.\n";
  else if (!query.block)
    SayNoParameterBlock(context);
  return {query.block};
}

// A request whose answer went missing has usually been carried out all the same: the controller is
// asked once more what it holds, and that is set against what was asked.
void SayWhatItNowReports(const CommandContext& context, const ControllerLink& link,
                         const SettingOutcome& outcome) {
  if (outcome.requested.empty()) return;
  const ParameterQuery query = QueryParameters(link);
  if (!query.block) {
    Say(context) << "the controller did not answer a second parameter query either: what it holds now is not "
                    "known.\n";
    return;
  }
  Say(context) << "the controller now reports:\n";
  for (const std::string& line : AskedAgainstReported(outcome.requested, *query.block))
    context.err << "  " << line << "\n";
}

// How long a change that was not saved lasts, whoever made it.
constexpr char UNSAVED_CHANGE_LASTS[] =
    "it lasts until the controller restarts, and the next save, by this or any other program, keeps it.";

// The change went on without its way back, or an undone setting stayed kept: said, not silent.
void WarnOfHistory(const CommandContext& context, const SettingOutcome& outcome) {
  if (!outcome.historyProblem.empty()) Say(context) << "warning: " << outcome.historyProblem << ".\n";
}

int Reported(const CommandContext& context, const ControllerLink& link, const SettingOutcome& outcome) {
  WarnOfHistory(context, outcome);
  switch (outcome.status) {
    case SettingStatus::Saved:
      return EX_OK;
    case SettingStatus::Busy:
      return EX_TEMPFAIL;
    case SettingStatus::SaveFailed:
      Say(context)
          << "the controller took the change but did not confirm saving it. Whether it saved it is not\n"
             "known; if it did not, "
          << UNSAVED_CHANGE_LASTS << "\nCheck its connection and run the command again.\n";
      break;
    case SettingStatus::FrameFailed:
      Say(context)
          << "the controller did not answer " << StepName(outcome.failedCommand)
          << " as it should, and nothing was saved.\nIt may have taken the step all the same: if so, "
          << UNSAVED_CHANGE_LASTS << "\nCheck its connection and run the command again.\n";
      break;
    case SettingStatus::NoParameterBlock:
      SayNoParameterBlock(context);
      return EX_IOERR;
  }
  SayWhatItNowReports(context, link, outcome);
  return EX_IOERR;
}

// The whole command is one sequence: what it reads first is still so when it writes, and no other
// program's request comes between.
template <typename Use>
int AsOneSequence(const ControllerLink& link, Use use) {
  const SequenceGuard held(link.services, link.device);
  if (!held.held()) return held.error() == std::errc::resource_unavailable_try_again ? EX_TEMPFAIL : EX_IOERR;
  return use(link);
}

// Runs `use`, which only reads, on the controller chosen, or the first found, and names it on
// standard error: with several attached, a script learns which one it read.
template <typename Use>
int OnControllerAt(const CommandContext& context, Use use) {
  DeviceSlot slot;
  const std::optional<OpenedController> opened = OpenController(context, slot);
  if (!opened) return EX_UNAVAILABLE;
  if (!context.quiet)
    Say(context) << "reading " << opened->path << " (" << SerialWords(ReadSerialNumber(opened->link.device))
                 << ")\n";
  return AsOneSequence(opened->link, [&](const ControllerLink& link) { return use(link, opened->path); });
}

template <typename Use>
int OnController(const CommandContext& context, Use use) {
  return OnControllerAt(context, [&](const ControllerLink& link, const std::string&) { return use(link); });
}

// Runs `use`, which changes the setting, on the controller chosen; on the first found only when it
// is the only one attached, for a change to the wrong panel is not taken back by running again.
// `use` is given the controller's node as well.
template <typename Use>
int ChangeOpenedController(const CommandContext& context, Use use) {
  if (const std::optional<std::vector<AttachedController>> controllers = UnchosenControllers(context)) {
    Say(context) << ChooseOneMessage(*controllers);
    return EX_USAGE;
  }
  DeviceSlot slot;
  const std::optional<OpenedController> opened = OpenController(context, slot);
  if (!opened) return EX_UNAVAILABLE;
  return AsOneSequence(opened->link, [&](const ControllerLink& link) { return use(link, opened->path); });
}

template <typename Use>
int ChangeController(const CommandContext& context, Use use) {
  return ChangeOpenedController(context,
                                [&](const ControllerLink& link, const std::string&) { return use(link); });
}

// `status`, after the line that confirms `change` once the controller has saved it.
int Confirmed(const CommandContext& context, int status, const std::string& change) {
  if (status == EX_OK && !context.quiet) context.out << change << " (saved)\n";
  return status;
}

std::string OnOff(bool on) { return on ? "on" : "off"; }

std::string RightClickOn(int delay) { return "right-click: on, delay " + std::to_string(delay); }

// Where the panel's delay slider stands for a right-click code: at 0 while right click is off,
// else at the code's position, within the slider's range.
int SliderPosition(std::uint8_t rightClickCode) {
  if (rightClickCode == 0) return DELAY_POSITION_MIN;
  return std::clamp(PositionFromDelayCode(rightClickCode), DELAY_POSITION_MIN, DELAY_POSITION_MAX);
}

std::string FileName(const std::string& file) { return file == STANDARD_STREAM ? "standard input" : file; }

// The whole of `file` (STANDARD_STREAM: standard input) within the input limit, or the status to
// exit with once the failure has been told: EX_DATAERR for too large, EX_NOINPUT for the rest.
std::variant<std::string, int> ReadInput(const CommandContext& context, const std::string& file) {
  std::variant<std::string, ReadProblem> read =
      file == STANDARD_STREAM ? ReadStream(context.in) : ReadRegularFile(file);
  const ReadProblem* problem = std::get_if<ReadProblem>(&read);
  if (!problem) return std::move(std::get<std::string>(read));
  if (problem->kind == ReadProblem::Kind::TooLarge) {
    Say(context) << FileName(file) << ": " << Described(*problem)
                 << ", far more than a backup holds\nNothing was sent to the controller.\n";
    return EX_DATAERR;
  }
  Say(context) << "cannot read " << FileName(file) << ": "
               << (problem->kind == ReadProblem::Kind::NotAFile ? "it " : "") << Described(*problem) << "\n";
  return EX_NOINPUT;
}

// A word beyond what its frame carries is kept in the backup, but a restore will refuse it: better
// to know now than on the machine it was meant for.
void WarnIfNotRestorable(const CommandContext& context, const std::string& document) {
  const std::variant<ControllerSetting, DocumentProblem> read = ReadSettingsDocument(document);
  if (const DocumentProblem* problem = std::get_if<DocumentProblem>(&read))
    Say(context) << "warning: this backup holds the controller's words as read, but cannot be restored as it "
                    "stands:\n"
                 << problem->field << ": " << problem->problem << "\n";
}

// `command`: "restore" or "apply", the command whose several steps stopped.
int ReportedSteps(const CommandContext& context, const ControllerLink& link, const SettingOutcome& outcome,
                  const std::string& command) {
  if (outcome.status != SettingStatus::FrameFailed) return Reported(context, link, outcome);
  WarnOfHistory(context, outcome);
  Say(context) << "the " << command << " stopped at " << StepName(outcome.failedCommand)
               << ", which the controller did not answer as it\n"
                  "should; nothing was saved. The steps before it, and perhaps this one, were taken: "
               << UNSAVED_CHANGE_LASTS << "\nCheck its connection and run the " << command << " again.\n";
  SayWhatItNowReports(context, link, outcome);
  return EX_IOERR;
}

// Writes what it is given to two streams: apply's messages go to standard error as every command's
// do, and are kept for its JSON object and its record.
class TeeBuffer final : public std::streambuf {
 public:
  TeeBuffer(std::ostream& first, std::ostream& second) : first_(first), second_(second) {}

 protected:
  int overflow(int c) override {
    if (c != traits_type::eof()) {
      first_.put(static_cast<char>(c));
      second_.put(static_cast<char>(c));
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    first_.write(text, count);
    second_.write(text, count);
    return count;
  }

 private:
  std::ostream& first_;
  std::ostream& second_;
};

// Once the steps were saved, the controller is asked again: apply succeeds only on what it then
// reports, not on the echoes.
int ConfirmReadBack(const CommandContext& context, const ControllerLink& link,
                    const DesiredSetting& desired) {
  const ParameterQuery query = QueryParameters(link);
  if (!query.block) {
    Say(context)
        << "the controller saved the change but did not answer the parameter query after it: whether it\n"
           "holds the setting wanted is not known. Check its connection and run the apply again.\n";
    return EX_IOERR;
  }
  const SettingPlan left = PlanSetting(*query.block, desired);
  if (left.frames.empty()) return EX_OK;
  Say(context) << "the controller saved the change, but then reported a setting other than the one wanted:\n";
  for (const std::string& line : AskedAgainstReported(left.frames, *query.block))
    context.err << "  " << line << "\n";
  return EX_IOERR;
}

int ApplySteps(const CommandContext& context, const ApplyOptions& options, const DesiredSetting& desired,
               ApplyResult& result) {
  return ChangeOpenedController(context, [&](const ControllerLink& link, const std::string& node) {
    result.node = node;
    result.serial = ReadSerialNumber(link.device);
    const BlockQuery query = QueryBlock(context, link);
    if (!query.block) return query.failure;
    const SettingPlan plan = PlanSetting(*query.block, desired);
    result.diff = plan.changes;
    result.changed = !plan.frames.empty();
    if (!result.changed) return EX_OK;
    if (options.check) return APPLY_WOULD_CHANGE;
    const int status = ReportedSteps(
        context, link, ReplaceSavedSetting(link, context.history, *query.block, plan.frames), "apply");
    return status == EX_OK ? ConfirmReadBack(context, link, desired) : status;
  });
}

int ApplyFile(const CommandContext& context, const std::string& file, const ApplyOptions& options,
              ApplyResult& result) {
  const std::variant<std::string, int> text = ReadInput(context, file);
  if (const int* status = std::get_if<int>(&text)) return *status;
  const std::variant<DesiredSetting, DocumentProblem> read =
      ReadDesiredSettingsDocument(std::get<std::string>(text));
  if (const DocumentProblem* problem = std::get_if<DocumentProblem>(&read)) {
    Say(context) << FileName(file) << ": " << (problem->field.empty() ? "" : problem->field + ": ")
                 << problem->problem << "\nNothing was sent to the controller.\n";
    return EX_DATAERR;
  }
  return ApplySteps(context, options, std::get<DesiredSetting>(read), result);
}

bool Succeeded(int status) { return status == EX_OK || status == APPLY_WOULD_CHANGE; }

void PrintApplied(const CommandContext& context, const ApplyOptions& options, const ApplyResult& result) {
  if (options.json) {
    context.out << ApplyJson(result) << "\n";
    return;
  }
  if (!Succeeded(result.status)) return;
  if (options.diff)
    for (const std::string& line : DiffLines(result.diff)) context.out << line << "\n";
  if (context.quiet) return;
  std::string fields;
  for (const FieldChange& change : result.diff)
    fields += (fields.empty() ? "" : ", ") + FieldKey(change.field);
  if (!result.changed)
    context.out << "apply: the controller already holds this setting; nothing was written\n";
  else if (options.check)
    context.out << "apply: would change " << fields << "\n";
  else
    context.out << "apply: changed " << fields << " (saved)\n";
}

}  // namespace

std::string AccessFix(const CommandContext& context, const std::string& node) {
  std::optional<std::string> advice;
  if (context.inspectAccess && !node.empty()) advice = context.inspectAccess(node);
  return advice ? *advice : std::string(ACCESS_FIX) + "\n";
}

int ListCommand(const CommandContext& context, bool json) {
  const std::optional<std::vector<InterfaceVerdict>> interfaces = SurveyInterfaces(context.backend);
  if (!interfaces) {
    Say(context)
        << "the system's list of HID interfaces cannot be read. Check that /dev and /sys are there.\n";
    return EX_UNAVAILABLE;
  }
  if (json) {
    context.out << InterfaceDocument(*interfaces) << "\n";
  } else {
    for (const InterfaceVerdict& seen : *interfaces) context.out << InterfaceLine(seen) << "\n";
  }
  const bool found = std::any_of(interfaces->begin(), interfaces->end(), [](const InterfaceVerdict& seen) {
    return seen.verdict == Verdict::Controller;
  });
  if (found) return EX_OK;
  SayNoController(context, RefusedNode(*interfaces));
  return EX_UNAVAILABLE;
}

int ShowInfo(const CommandContext& context, bool json) {
  std::optional<ParameterBlock> block;
  std::string serial, node;
  const int status = OnControllerAt(context, [&](const ControllerLink& link, const std::string& path) {
    const BlockQuery query = QueryBlock(context, link);
    if (!query.block) return query.failure;
    block = *query.block;
    serial = ReadSerialNumber(link.device).value_or("");
    node = path;
    return EX_OK;
  });
  if (status != EX_OK) return status;
  // The desktop is asked once the controller is free again: a window system may be slow to answer.
  std::optional<DesktopView> desktop;
  if (context.doctor && context.doctor->desktopView)
    if (DesktopView view = context.doctor->desktopView(node); DesktopReached(view)) desktop = std::move(view);
  if (json) {
    std::optional<nlohmann::ordered_json> object;
    if (desktop) object = DesktopObject(*desktop);
    if (desktop && !context.touchScreen.empty())
      (*object)["touch_screen"] = {{"name", context.touchScreen},
                                   {"mapped_onto_it", MapsOnto(*desktop, context.touchScreen)}};
    context.out << InfoDocument(serial, *block, object) << "\n";
  } else {
    PrintSetting(context.out, serial, *block);
    if (desktop) PrintDesktop(context.out, *desktop);
    if (desktop && !context.touchScreen.empty())
      context.out << "Touch screen:   " << context.touchScreen << ": "
                  << TouchScreenVerdict(*desktop, context.touchScreen) << "\n";
  }
  return EX_OK;
}

int SetTouchModeCommand(const CommandContext& context, std::uint8_t touchMode) {
  const std::optional<std::string_view> name = TouchModeArgument(touchMode);
  const std::string change = "touch-mode: " + (name ? std::string(*name) : TouchModeName(touchMode));
  return ChangeController(context, [&](const ControllerLink& link) {
    return Confirmed(context, Reported(context, link, SetTouchMode(link, touchMode)), change);
  });
}

int SetRightClickCommand(const CommandContext& context, bool on, std::optional<int> delay) {
  return ChangeController(context, [&](const ControllerLink& link) {
    if (!on) return Confirmed(context, Reported(context, link, DisableRightClick(link)), "right-click: off");
    if (!delay) {
      // The delay that the panel's slider shows for the controller's setting.
      const BlockQuery query = QueryBlock(context, link);
      if (!query.block) return query.failure;
      delay = SliderPosition(query.block->rightClickCode);
    }
    return Confirmed(context, Reported(context, link, EnableRightClick(link, *delay)), RightClickOn(*delay));
  });
}

int SetDelayCommand(const CommandContext& context, int delay) {
  return ChangeController(context, [&](const ControllerLink& link) {
    const BlockQuery query = QueryBlock(context, link);
    if (!query.block) return query.failure;
    if (query.block->rightClickCode == 0) {
      Say(context)
          << "right click is off, and the controller keeps no delay while it is off; nothing was sent.\n"
             "To switch right click on with this delay: tactoractl set right-click on --delay "
          << delay << "\n";
      return EX_USAGE;
    }
    return Confirmed(context, Reported(context, link, SetRightClickDelay(link, delay)), RightClickOn(delay));
  });
}

int SetMirrorCommand(const CommandContext& context, Axis axis, bool mirrored) {
  const std::string change = std::string(axis == Axis::X ? "mirror-x: " : "mirror-y: ") + OnOff(mirrored);
  return ChangeController(context, [&](const ControllerLink& link) {
    return Confirmed(context, Reported(context, link, SetMirror(link, axis, mirrored)), change);
  });
}

int SetSwapCommand(const CommandContext& context, bool swapped) {
  return ChangeController(context, [&](const ControllerLink& link) {
    return Confirmed(context, Reported(context, link, SetSwapXY(link, swapped)), "swap: " + OnOff(swapped));
  });
}

int ResetCommand(const CommandContext& context) {
  const std::string change =
      "reset: both axes at scale " + std::to_string(DEFAULT_AXIS_SCALE) + ", offset 0, mirrors kept";
  return ChangeController(context, [&](const ControllerLink& link) {
    return Confirmed(context, Reported(context, link, ResetCalibration(link, context.history)), change);
  });
}

int BackupCommand(const CommandContext& context, const std::string& file) {
  return OnController(context, [&](const ControllerLink& link) {
    const BlockQuery query = QueryBlock(context, link);
    if (!query.block) return query.failure;
    const std::string document =
        SettingsDocument(ReadSerialNumber(link.device).value_or(""), *query.block) + "\n";
    WarnIfNotRestorable(context, document);
    if (file == STANDARD_STREAM) {
      context.out << document;
      return EX_OK;
    }
    // Written only now, and whole or not at all: a failed query or write leaves an earlier backup of
    // the same name as it was.
    if (const std::error_code error = ReplaceFile(file, document)) {
      Say(context) << "cannot write " << file << ": " << error.message() << "\n";
      return EX_CANTCREAT;
    }
    return EX_OK;
  });
}

int RestoreCommand(const CommandContext& context, const std::string& file) {
  const std::variant<std::string, int> text = ReadInput(context, file);
  if (const int* status = std::get_if<int>(&text)) return *status;
  const std::variant<ControllerSetting, DocumentProblem> read =
      ReadSettingsDocument(std::get<std::string>(text));
  if (const DocumentProblem* problem = std::get_if<DocumentProblem>(&read)) {
    Say(context) << FileName(file) << ": " << (problem->field.empty() ? "" : problem->field + ": ")
                 << problem->problem << "\nNothing was sent to the controller.\n";
    return EX_DATAERR;
  }
  return ChangeController(context, [&](const ControllerLink& link) {
    return Confirmed(
        context,
        ReportedSteps(context, link,
                      ReplaceWithSetting(link, context.history, std::get<ControllerSetting>(read)),
                      "restore"),
        "restore: the setting in " + FileName(file));
  });
}

int ApplyCommand(const CommandContext& context, const std::string& file, const ApplyOptions& options) {
  std::ostringstream told;
  TeeBuffer tee(context.err, told);
  std::ostream err(&tee);
  // The link's own messages (a transfer's failure and its reason) belong to the record too.
  LinkServices services = context.services;
  services.showMessage = [&context, &told](const std::string& text, MessageIcon icon) {
    if (context.services.showMessage) context.services.showMessage(text, icon);
    told << PROGRAM_NAME << ": " << text << "\n";
  };
  services.explainFailure = [&context, &told](const std::string& detail) {
    if (context.services.explainFailure) context.services.explainFailure(detail);
    told << PROGRAM_NAME << ": " << detail << "\n";
  };
  const CommandContext telling{
      services,       context.backend,       context.in,    context.out,         err,
      context.choice, context.inspectAccess, context.quiet, context.recordApply, context.doctor,
      context.history};
  ApplyResult result;
  result.status = ApplyFile(telling, file, options, result);
  if (!Succeeded(result.status)) {
    result.error = WithoutProgramName(told.str(), PROGRAM_NAME);
    // Every failure is told before it is returned; this only keeps the field from being empty.
    if (result.error.empty()) result.error = "failed with exit status " + std::to_string(result.status);
  }
  PrintApplied(context, options, result);
  if (context.recordApply) context.recordApply(result);
  return result.status;
}

namespace {

std::string SerialOf(const ControllerLink& link) { return ReadSerialNumber(link.device).value_or(""); }

// A kept setting as a backup holds it, with when it was kept: `restore` takes the "setting" as it is.
nlohmann::ordered_json KeptJson(const KeptSetting& kept) {
  return {{"time", kept.time},
          {"setting", nlohmann::ordered_json::parse(SettingsDocument(kept.serial, kept.block))}};
}

std::string KeptLine(const KeptSetting& kept) {
  const ParameterBlock& b = kept.block;
  return kept.time + "  touch mode " + TouchModeName(b.touchMode) + "; right click " +
         RightClick(b.rightClickCode) + "; swap " + Switch(b.swapXY) + "; X " +
         AxisText(b.xScale, b.xOffset, b.xMirror) + "; Y " + AxisText(b.yScale, b.yOffset, b.yMirror);
}

// The newest kept setting of `serial`'s controller; none, told, with the status to exit with.
std::variant<KeptSetting, int> NewestKept(const CommandContext& context, const std::string& serial) {
  std::variant<std::vector<KeptSetting>, std::string> read = context.history.Read(serial);
  if (const std::string* problem = std::get_if<std::string>(&read)) {
    Say(context) << *problem << ". Nothing was sent.\n";
    return EX_DATAERR;
  }
  const std::vector<KeptSetting>& kept = std::get<std::vector<KeptSetting>>(read);
  if (kept.empty()) {
    Say(context) << "no setting of this controller was kept; nothing was sent.\n";
    return EX_NOINPUT;
  }
  return kept.back();
}

// Out of calibration mode first: its touch reports are no use to anyone, and the system sees no
// touches while it lasts.
bool LeaveCalibrationMode(const CommandContext& context, const ControllerLink& link) {
  ReportBuffer reply{};
  if (SendRequest(link.services, link.device, link.caps, BuildCommandPacket(CMD_LEAVE_CALIBRATION), reply))
    return true;
  Say(context) << "the controller did not answer the request to leave calibration mode (command "
               << CommandText(CMD_LEAVE_CALIBRATION) << "); nothing else was sent.\n"
               << "Check its connection and run the command again.\n";
  return false;
}

}  // namespace

int UndoCommand(const CommandContext& context) {
  return ChangeController(context, [&](const ControllerLink& link) {
    const BlockQuery query = QueryBlock(context, link);
    if (!query.block) return query.failure;
    const std::string serial = SerialOf(link);
    const std::variant<UndoStep, UndoRefused> planned = PlanUndo(context.history, serial, *query.block);
    if (const UndoRefused* refused = std::get_if<UndoRefused>(&planned)) {
      Say(context) << refused->why << ". Nothing was sent.\n";
      return refused->nothingKept ? EX_NOINPUT : EX_DATAERR;
    }
    const UndoStep& step = std::get<UndoStep>(planned);
    const int status = ReportedSteps(context, link, Undo(link, context.history, serial, step), "undo");
    if (status == EX_OK && !context.quiet)
      for (const std::string& line : DiffLines(step.plan.changes)) context.out << line << "\n";
    return Confirmed(context, status, "undo: the setting kept at " + step.kept.time + " put back");
  });
}

int HistoryCommand(const CommandContext& context, bool json) {
  return OnController(context, [&](const ControllerLink& link) {
    const std::string serial = SerialOf(link);
    std::variant<std::vector<KeptSetting>, std::string> read = context.history.Read(serial);
    if (const std::string* problem = std::get_if<std::string>(&read)) {
      Say(context) << *problem << ".\n";
      return EX_DATAERR;
    }
    std::vector<KeptSetting>& kept = std::get<std::vector<KeptSetting>>(read);
    std::reverse(kept.begin(), kept.end());
    if (json) {
      nlohmann::ordered_json list = nlohmann::ordered_json::array();
      for (const KeptSetting& setting : kept) list.push_back(KeptJson(setting));
      const std::optional<std::filesystem::path> file = context.history.FileOf(serial);
      context.out << nlohmann::ordered_json{{"serial", serial},
                                            {"file", file ? nlohmann::ordered_json(file->string()) : nullptr},
                                            {"kept", list}}
                         .dump()
                  << "\n";
    } else {
      for (const KeptSetting& setting : kept) context.out << KeptLine(setting) << "\n";
      if (kept.empty() && !context.quiet) Say(context) << "no setting of this controller was kept.\n";
    }
    return EX_OK;
  });
}

int RecoverCommand(const CommandContext& context, bool fromHistory) {
  return ChangeController(context, [&](const ControllerLink& link) {
    if (!LeaveCalibrationMode(context, link)) return EX_IOERR;
    std::optional<ParameterBlock> block;
    std::string source = "the setting the controller reports";
    if (fromHistory) {
      const std::variant<KeptSetting, int> kept = NewestKept(context, SerialOf(link));
      if (const int* status = std::get_if<int>(&kept)) return *status;
      block = std::get<KeptSetting>(kept).block;
      source = "the setting kept at " + std::get<KeptSetting>(kept).time;
    } else {
      const BlockQuery query = QueryBlock(context, link);
      if (!query.block) return query.failure;
      block = query.block;
    }
    const std::optional<ControllerSetting> setting = SettingOf(*block);
    if (!setting) {
      Say(context) << source << " holds a word that the controller's requests cannot carry back; only "
                   << "calibration mode was left.\n";
      return EX_DATAERR;
    }
    const int status = ReportedSteps(context, link, RestoreSetting(link, *setting), "recover");
    return Confirmed(context, status,
                     "recover: out of calibration mode, " + source + " put back, right click " +
                         (setting->rightClickCode != 0 ? "on" : "off"));
  });
}
