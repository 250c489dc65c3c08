#include "cli/commands.h"

#include <sysexits.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <variant>

#include "cli/controller_choice.h"
#include "cli/interface_list.h"
#include "cli/setting_words.h"
#include "cli/settings_document.h"
#include "control/restore.h"
#include "device/link.h"

namespace {

std::ostream& Say(const CommandContext& context) { return context.err << PROGRAM_NAME << ": "; }

// What a user who may not open the controller's node can do about it.
constexpr char ACCESS_FIX[] =
    "install the udev rule (see \"Real controller\" in the README) and, when logged in over\n"
    "SSH, be a member of the plugdev group.";

void SayNoController(const CommandContext& context, bool accessRefused) {
  if (accessRefused) {
    Say(context) << "a controller is attached, but this user may not open its hidraw node:\n"
                 << ACCESS_FIX << "\n";
    return;
  }
  Say(context) << "no controller found. Check that it is plugged in and that you may open its hidraw node:\n"
               << ACCESS_FIX << " To try tactoractl without hardware, add --demo.\n";
}

void SayNoChosenController(const CommandContext& context, bool accessRefused) {
  const ControllerChoice& choice = context.choice;
  std::ostream& say = Say(context);
  if (accessRefused && choice.devicePath) {
    say << "this user may not open " << *choice.devicePath << ":\n" << ACCESS_FIX << "\n";
    return;
  }
  say << "no controller";
  if (choice.serial) say << " with serial number " << *choice.serial;
  if (choice.devicePath) say << " at " << *choice.devicePath;
  if (accessRefused) {
    // Its serial number cannot be read without opening it.
    say << " that this user may open. Another controller is attached\nthat may be the one: " << ACCESS_FIX
        << "\n";
    return;
  }
  say << ". Run tactoractl list to see the interfaces there are.\n";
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
      SayNoChosenController(context, chosen.accessRefused);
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
    SayNoController(context, slot.accessRefused());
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

std::string CommandByte(std::uint8_t command) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", command);
  return text;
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
  return name + " (command " + CommandByte(command) + ")";
}

void SayNoParameterBlock(const CommandContext& context) {
  Say(context) << "the controller answered the parameter query with something other than its parameters.\n"
                  "Check that it is the touch controller, and try again.\n";
}

// The controller's parameter block, or none once the failure has been told.
std::optional<ParameterBlock> QueryBlock(const CommandContext& context, const ControllerLink& link) {
  const ParameterQuery query = QueryParameters(link);
  if (!query.answered)
    Say(context) << "the controller did not answer " << StepName(CMD_QUERY_PARAMETERS)
                 << ". Check its connection and try again.\n";
  else if (!query.block)
    SayNoParameterBlock(context);
  return query.block;
}

int Reported(const CommandContext& context, const SettingOutcome& outcome) {
  switch (outcome.status) {
    case SettingStatus::Saved:
      return EX_OK;
    case SettingStatus::SaveFailed:
      Say(context)
          << "the controller took the change but did not confirm saving it: it lasts only until the\n"
             "controller restarts. Check its connection and run the command again.\n";
      break;
    case SettingStatus::FrameFailed:
      Say(context) << "the controller did not take " << StepName(outcome.failedCommand)
                   << "; nothing was saved. Check its connection and run the command again.\n";
      break;
    case SettingStatus::NoParameterBlock:
      SayNoParameterBlock(context);
      break;
  }
  return EX_IOERR;
}

// Runs `use`, which only reads, on the controller chosen, or the first found, and names it on
// standard error: with several attached, a script learns which one it read.
template <typename Use>
int OnController(const CommandContext& context, Use use) {
  DeviceSlot slot;
  const std::optional<OpenedController> opened = OpenController(context, slot);
  if (!opened) return EX_UNAVAILABLE;
  if (!context.quiet)
    Say(context) << "reading " << opened->path << " (" << SerialWords(ReadSerialNumber(opened->link.device))
                 << ")\n";
  return use(opened->link);
}

// Runs `use`, which changes the setting, on the controller chosen; on the first found only when it
// is the only one attached, for a change to the wrong panel is not taken back by running again.
template <typename Use>
int ChangeController(const CommandContext& context, Use use) {
  if (const std::optional<std::vector<AttachedController>> controllers = UnchosenControllers(context)) {
    Say(context) << ChooseOneMessage(*controllers);
    return EX_USAGE;
  }
  DeviceSlot slot;
  const std::optional<OpenedController> opened = OpenController(context, slot);
  if (!opened) return EX_UNAVAILABLE;
  return use(opened->link);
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

// As the panel reads the mirror and swap words: on only for a word of exactly 1. Any other word is
// shown beside it: the panel leaves its box clear, whatever the controller makes of it.
std::string Switch(std::uint16_t word) {
  if (SwitchedOn(word)) return "on";
  return word == 0 ? "off" : "off (word " + std::to_string(word) + ")";
}

std::string TouchModeName(std::uint16_t mode) {
  switch (mode) {
    case TOUCH_MODE_MOUSE:
      return "Mouse";
    case TOUCH_MODE_TOUCH_SCREEN:
      return "Touch Screen";
    case TOUCH_MODE_AUTO:
      return "Auto";
  }
  return "unknown (" + std::to_string(mode) + ")";
}

std::string RightClick(std::uint8_t code) {
  if (code == 0) return "off";
  const int position = PositionFromDelayCode(code);
  std::string text = "on, delay " + std::to_string(position);
  // A code that no slider position sends, shown as it is.
  if (position < DELAY_POSITION_MIN || position > DELAY_POSITION_MAX ||
      DelayCodeFromPosition(position) != code)
    text += " (code " + std::to_string(code) + ")";
  return text;
}

std::string AxisText(std::uint16_t scale, std::uint16_t offset, std::uint16_t mirror) {
  return "scale " + std::to_string(scale) + ", offset " + std::to_string(offset) + ", mirror " +
         std::to_string(mirror);
}

void PrintSetting(std::ostream& out, const std::string& serial, const ParameterBlock& block) {
  out << "Serial number:  " << (serial.empty() ? "(none)" : serial) << "\n"
      << "Touch mode:     " << TouchModeName(block.touchMode) << "\n"
      << "Right click:    " << RightClick(block.rightClickCode) << "\n"
      << "Mirror X:       " << Switch(block.xMirror) << "\n"
      << "Mirror Y:       " << Switch(block.yMirror) << "\n"
      << "Swap X Y:       " << Switch(block.swapXY) << "\n"
      << "X calibration:  " << AxisText(block.xScale, block.xOffset, block.xMirror) << "\n"
      << "Y calibration:  " << AxisText(block.yScale, block.yOffset, block.yMirror) << "\n";
}

std::string FileName(const std::string& file) { return file == STANDARD_STREAM ? "standard input" : file; }

// The whole of `file` (STANDARD_STREAM: standard input), or none once the failure has been told.
std::optional<std::string> ReadInput(const CommandContext& context, const std::string& file) {
  if (file == STANDARD_STREAM) return std::string(std::istreambuf_iterator<char>(context.in), {});
  std::error_code error;
  // A directory opens as a file but reads as nothing.
  if (std::filesystem::is_directory(file, error)) {
    Say(context) << "cannot read " << file << ": it is a directory\n";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Say(context) << "cannot read " << file << ": " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), {});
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

int ReportedRestore(const CommandContext& context, const SettingOutcome& outcome) {
  switch (outcome.status) {
    case SettingStatus::FrameFailed:
      Say(context)
          << "the restore stopped at " << StepName(outcome.failedCommand)
          << ": nothing was saved, so the controller\n"
             "keeps the setting it had retained (the steps before this one last only until it restarts).\n"
             "Check its connection and run the restore again.\n";
      return EX_IOERR;
    case SettingStatus::SaveFailed:
      Say(context) << "the controller took the whole setting but did not confirm saving it: it lasts only\n"
                      "until the controller restarts. Check its connection and run the restore again.\n";
      return EX_IOERR;
    default:
      return Reported(context, outcome);
  }
}

}  // namespace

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
  SayNoController(context, std::any_of(interfaces->begin(), interfaces->end(), ControllerRefused));
  return EX_UNAVAILABLE;
}

int ShowInfo(const CommandContext& context, bool json) {
  return OnController(context, [&](const ControllerLink& link) {
    const std::optional<ParameterBlock> block = QueryBlock(context, link);
    if (!block) return EX_IOERR;
    const std::string serial = ReadSerialNumber(link.device).value_or("");
    if (json)
      context.out << InfoDocument(serial, *block) << "\n";
    else
      PrintSetting(context.out, serial, *block);
    return EX_OK;
  });
}

int SetTouchModeCommand(const CommandContext& context, std::uint8_t touchMode) {
  const std::optional<std::string_view> name = TouchModeArgument(touchMode);
  const std::string change = "touch-mode: " + (name ? std::string(*name) : TouchModeName(touchMode));
  return ChangeController(context, [&](const ControllerLink& link) {
    return Confirmed(context, Reported(context, SetTouchMode(link, touchMode)), change);
  });
}

int SetRightClickCommand(const CommandContext& context, bool on, std::optional<int> delay) {
  return ChangeController(context, [&](const ControllerLink& link) {
    if (!on) return Confirmed(context, Reported(context, DisableRightClick(link)), "right-click: off");
    if (!delay) {
      // The delay that the panel's slider shows for the controller's setting.
      const std::optional<ParameterBlock> block = QueryBlock(context, link);
      if (!block) return EX_IOERR;
      delay = SliderPosition(block->rightClickCode);
    }
    return Confirmed(context, Reported(context, EnableRightClick(link, *delay)), RightClickOn(*delay));
  });
}

int SetDelayCommand(const CommandContext& context, int delay) {
  return ChangeController(context, [&](const ControllerLink& link) {
    const std::optional<ParameterBlock> block = QueryBlock(context, link);
    if (!block) return EX_IOERR;
    if (block->rightClickCode == 0) {
      Say(context)
          << "right click is off, and the controller keeps no delay while it is off; nothing was sent.\n"
             "To switch right click on with this delay: tactoractl set right-click on --delay "
          << delay << "\n";
      return EX_USAGE;
    }
    return Confirmed(context, Reported(context, SetRightClickDelay(link, delay)), RightClickOn(delay));
  });
}

int SetMirrorCommand(const CommandContext& context, Axis axis, bool mirrored) {
  const std::string change = std::string(axis == Axis::X ? "mirror-x: " : "mirror-y: ") + OnOff(mirrored);
  return ChangeController(context, [&](const ControllerLink& link) {
    return Confirmed(context, Reported(context, SetMirror(link, axis, mirrored)), change);
  });
}

int SetSwapCommand(const CommandContext& context, bool swapped) {
  return ChangeController(context, [&](const ControllerLink& link) {
    return Confirmed(context, Reported(context, SetSwapXY(link, swapped)), "swap: " + OnOff(swapped));
  });
}

int ResetCommand(const CommandContext& context) {
  const std::string change =
      "reset: both axes at scale " + std::to_string(DEFAULT_AXIS_SCALE) + ", offset 0, mirrors kept";
  return ChangeController(context, [&](const ControllerLink& link) {
    return Confirmed(context, Reported(context, ResetCalibration(link)), change);
  });
}

int BackupCommand(const CommandContext& context, const std::string& file) {
  return OnController(context, [&](const ControllerLink& link) {
    const std::optional<ParameterBlock> block = QueryBlock(context, link);
    if (!block) return EX_IOERR;
    const std::string document = SettingsDocument(ReadSerialNumber(link.device).value_or(""), *block) + "\n";
    WarnIfNotRestorable(context, document);
    if (file == STANDARD_STREAM) {
      context.out << document << std::flush;
      return context.out ? EX_OK : EX_IOERR;
    }
    // Opened only now: a failed query leaves an earlier backup of the same name as it was.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << document << std::flush;
    if (!out) {
      Say(context) << "cannot write " << file << ": " << std::strerror(errno) << "\n";
      return EX_CANTCREAT;
    }
    return EX_OK;
  });
}

int RestoreCommand(const CommandContext& context, const std::string& file) {
  const std::optional<std::string> text = ReadInput(context, file);
  if (!text) return EX_NOINPUT;
  const std::variant<ControllerSetting, DocumentProblem> read = ReadSettingsDocument(*text);
  if (const DocumentProblem* problem = std::get_if<DocumentProblem>(&read)) {
    Say(context) << FileName(file) << ": " << (problem->field.empty() ? "" : problem->field + ": ")
                 << problem->problem << "\nNothing was sent to the controller.\n";
    return EX_DATAERR;
  }
  return ChangeController(context, [&](const ControllerLink& link) {
    return Confirmed(context,
                     ReportedRestore(context, RestoreSetting(link, std::get<ControllerSetting>(read))),
                     "restore: the setting in " + FileName(file));
  });
}
