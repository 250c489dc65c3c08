/*
 * Turns the argument list into one chosen command and runs it over either the simulated controller
 * or the machine's. Parsing only fills a Request: a subcommand's callback stores a closure there,
 * and no controller is opened until parsing is over. Those closures read values held by the
 * Grammar, which therefore has to outlive the run. Run then picks the backend, wraps it in the
 * frame trace if asked, and hands the command its context. On the way back, two checks can turn
 * success into an I/O error: a demo state that was not saved, and standard output that cannot be
 * flushed.
 */
#include "cli/command_line.h"

#include <sysexits.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/setting_words.h"
#include "device/trace.h"
#include "sim/demo.h"
#include "sim/demo_mapping.h"
#include "sim/demo_state.h"

namespace {

using Command = std::function<int(const CommandContext&)>;

// What the arguments ask for.
struct Request {
  bool demo = false;
  std::string demoState;
  bool trace = false;
  bool quiet = false;
  std::string serial;      // empty: not chosen by serial number
  std::string devicePath;  // empty: not chosen by node
  std::string screen;
  std::string demoMapping;  // empty: the primary monitor
  // Set by the callback of the subcommand given. It stays empty for `help`, so that has to be
  // answered before Run, which calls this unchecked.
  Command command;
  // `help` was asked for, perhaps with a command's name; no controller is needed.
  bool help = false;
  std::optional<std::string> helpTopic;
};

// Turns the empty strings that mean "not given" into unset optionals. Both choices may be set at
// once; the options' NotEmpty check keeps an empty value typed by the user from passing for none.
ControllerChoice ChoiceOf(const Request& request) {
  ControllerChoice choice;
  if (!request.serial.empty()) choice.serial = request.serial;
  if (!request.devicePath.empty()) choice.devicePath = request.devicePath;
  return choice;
}

std::optional<TouchScreenMapping> DemoMappingOf(const Request& request) {
  // The option's validator has already parsed the same text once, so an unset result here means
  // that no mapping was given.
  if (request.demoMapping.empty()) return std::nullopt;
  return ParseDemoMapping(request.demoMapping);
}

// Demo mode's desktop, as `info` and `doctor` report it: the machine's monitors where a display
// answers, with the touches where `--demo-mapping` puts them, as Tactora's demo mode has them.
std::function<DesktopView(const std::string&)> DemoDesktop(const CliEnvironment& environment,
                                                           std::optional<TouchScreenMapping> given) {
  // Holds its own copies of the monitor lookup and the mapping, and asks for the monitors only
  // when the report is made. The node's path passed in is ignored.
  return [monitors = environment.monitors, given = std::move(given)](const std::string&) {
    DesktopView view;
    // An unset lookup and a lookup that finds no display end alike, with displayReached left as it
    // was. A display that answers with an empty list still counts as reached.
    if (const std::optional<std::vector<Monitor>> found = monitors ? monitors() : std::nullopt) {
      view.displayReached = true;
      view.monitors = *found;
    }
    // Neither a mapping given nor a monitor to default to: nothing to report.
    if (given || !view.monitors.empty()) view.mapping = DemoMappingOver(given, view.monitors);
    return view;
  };
}

std::uint8_t TouchModeNamed(const std::string& name) {
  // The name has to be in TOUCH_MODE_NAMES, as the search result is dereferenced without a test
  // for the end. The MODE argument guarantees it: its accepted words come from TouchModeNames,
  // which reads the same table.
  return std::find_if(TOUCH_MODE_NAMES.begin(), TOUCH_MODE_NAMES.end(),
                      [&name](const NamedTouchMode& named) { return named.name == name; })
      ->mode;
}

std::vector<std::string> TouchModeNames() {
  std::vector<std::string> names;
  for (const NamedTouchMode& named : TOUCH_MODE_NAMES) names.emplace_back(named.name);
  return names;
}

// What a delay position means, for every place that takes one. The controller's documentation
// gives no unit of time for its code, so none is made up here.
constexpr char DELAY_MEANING[] =
    "0 to 100: a position on the panel's Delay Time slider, in steps of the controller's own delay scale "
    "(sent as code 2 x position + 50)";

// One value out of `names`, spelt as given; the help shows them as "a|b|c".
void OneOf(CLI::App& sub, const char* name, std::string& value, const char* description,
           const std::vector<std::string>& names) {
  std::string choices;
  for (const std::string& choice : names) choices += (choices.empty() ? "" : "|") + choice;
  // IsMember compares exactly, so "On" is refused where "on" is accepted. The option text replaces
  // the type and value list that CLI11 would print by itself.
  sub.add_option(name, value, description)->required()->check(CLI::IsMember(names))->option_text(choices);
}

// The options and subcommands. The values they read live here, so that the command that parsing
// chooses can use them once it is over.
class Grammar {
 public:
  // The request is kept by reference and written to during parsing, so it has to outlive the
  // Grammar. The parser's general settings come before the Add calls because CLI11 copies the
  // inheritable ones into a subcommand when it is created; set later, they would not reach it.
  explicit Grammar(Request& request) : request_(request) {
    // CLI11 takes "/name" for an option on Windows; there a path such as /tmp/setting.json names a
    // file too, and the options are the same on every platform. Subcommands inherit it.
    app_.allow_windows_style_options(false);
    app_.set_version_flag("--version", std::string(PROGRAM_NAME) + " " + TACTORA_VERSION,
                          "Print the version and exit");
    // The global options may come after the subcommand too: `tactoractl info --demo`.
    app_.fallthrough();
    // Exactly one command. With none, the parse fails and ParseAndRun answers through
    // MissingCommandMessage.
    app_.require_subcommand(1);
    // Used for the parse failures that MissingCommandMessage does not take; the prefix matches the
    // one Tell puts before its messages.
    app_.failure_message([](const CLI::App*, const CLI::Error& error) {
      return std::string(PROGRAM_NAME) + ": " + error.what() +
             "\nRun tactoractl --help for more information.\n";
    });
    AddGlobalOptions();
    AddList();
    AddInfo();
    AddSet();
    AddReset();
    AddBackupAndRestore();
    AddApply();
    AddUndoAndHistory();
    AddRecover();
    AddDoctor();
    AddHelp();
  }

  CLI::App& app() { return app_; }

 private:
  // These write straight into the Request, because Run needs them to set up the controller and the
  // context. The subcommands' own values stay in the Grammar, where the commands' closures read
  // them.
  void AddGlobalOptions() {
    app_.add_flag("--demo", request_.demo, "Use the built-in simulated controller instead of a real one");
    app_.add_flag("--quiet", request_.quiet,
                  "Print nothing on success: no line confirming a change, no note of the controller read");
    // Empty, it would be taken for no state file at all, and the real controller would be changed.
    app_.add_option(
            "--demo-state", request_.demoState,
            "As --demo, keeping the simulated controller's saved setting in FILE from one run to the next")
        ->option_text("FILE")
        ->check(NotEmpty());
    app_.add_flag(
        "--trace", request_.trace,
        "Print every frame to standard error as it goes, bytes in hex: '>' written, '!' a write that "
        "failed, '<' read as the reply, '-' discarded before a request, '~' passed over while "
        "awaiting a reply");
    // An empty value (an unset variable in a script) must not quietly mean "the first controller".
    app_.add_option("--serial", request_.serial, "Use the controller with this serial number")
        ->option_text("SERIAL")
        ->check(NotEmpty());
    app_.add_option("--device", request_.devicePath, "Use the controller at this hidraw node")
        ->option_text("/dev/hidrawN")
        ->check(NotEmpty());
    app_.add_option(
            "--screen", request_.screen,
            "The touch screen's monitor, as the window system names it: info says whether the desktop "
            "maps the touches onto it")
        ->option_text("NAME")
        ->check(NotEmpty());
    app_.add_option("--demo-mapping", request_.demoMapping,
                    "As --demo, with the desktop mapping the simulated touch screen to the monitor NAME "
                    "('desktop': all of them), turned by ROTATION degrees (0, 90, 180 or 270); default: the "
                    "primary monitor, 0")
        ->option_text("NAME[:ROTATION]")
        ->check(DemoMapping());
  }

  void AddList() {
    CLI::App* list = app_.add_subcommand(
        "list", "List every HID interface with what discovery made of it; the controller, or why not");
    list->add_flag("--json", listJson_, "Print one JSON array, an object per interface");
    On(list, [this](const CommandContext& c) { return ListCommand(c, listJson_); });
  }

  void AddInfo() {
    CLI::App* info = app_.add_subcommand("info", "Show the serial number and the whole setting");
    info->add_flag("--json", json_, "Print one JSON object, the same as a backup holds");
    On(info, [this](const CommandContext& c) { return ShowInfo(c, json_); });
  }

  void AddSet() {
    CLI::App* set = app_.add_subcommand("set", "Change one setting, and save it in the controller");
    // `set` alone does nothing and registers no callback: one of the settings below has to follow,
    // and it is that one's callback that fills in the command.
    set->require_subcommand(1);
    AddSetTouchMode(*set);
    AddSetRightClick(*set);
    AddSetDelay(*set);
    AddSetSwitch(*set, "mirror-x", "Mirror the X axis: on or off",
                 [](const CommandContext& c, bool on) { return SetMirrorCommand(c, Axis::X, on); });
    AddSetSwitch(*set, "mirror-y", "Mirror the Y axis: on or off",
                 [](const CommandContext& c, bool on) { return SetMirrorCommand(c, Axis::Y, on); });
    AddSetSwitch(*set, "swap", "Swap the X and Y axes: on or off", SetSwapCommand);
  }

  void AddSetTouchMode(CLI::App& set) {
    CLI::App* mode =
        set.add_subcommand("touch-mode", "How touches reach the computer: mouse, touch-screen or auto");
    OneOf(*mode, "MODE", touchMode_, "How touches reach the computer", TouchModeNames());
    // The word is turned into its mode only when the command runs, by which time parsing has
    // checked it.
    On(mode, [this](const CommandContext& c) { return SetTouchModeCommand(c, TouchModeNamed(touchMode_)); });
  }

  void AddSetRightClick(CLI::App& set) {
    CLI::App* rightClick = set.add_subcommand("right-click", "Right-click emulation: on or off");
    Switch(*rightClick, rightClick_);
    // The option itself is kept because its count tells whether --delay was given; delay_ cannot,
    // being 0 both by default and after `--delay 0`.
    CLI::Option* delay = rightClick
                             ->add_option("--delay", delay_,
                                          std::string("With on: the delay, ") + DELAY_MEANING +
                                              "; by default the current one, or 0 when right click is off")
                             ->check(CLI::Range(DELAY_POSITION_MIN, DELAY_POSITION_MAX))
                             ->option_text("0..100");
    // Not registered through On, because the two values have to be checked against each other.
    // Thrown from the callback, the error is still part of parsing: `right-click off --delay 20`
    // ends as a usage error before any controller is opened.
    rightClick->callback([this, delay] {
      if (!IsOn(rightClick_) && delay->count() > 0)
        throw CLI::ValidationError("--delay", "goes with on only: right click off has no delay");
      // `on --delay 0` gives 0, while plain `on` gives no value, which makes SetRightClickCommand
      // ask the controller for its current delay.
      const std::optional<int> chosen = delay->count() > 0 ? std::optional(delay_) : std::nullopt;
      request_.command = [this, chosen](const CommandContext& c) {
        return SetRightClickCommand(c, IsOn(rightClick_), chosen);
      };
    });
  }

  void AddSetDelay(CLI::App& set) {
    CLI::App* delay = set.add_subcommand("delay", "The right-click delay, 0 to 100, while right click is on");
    // By the scale in the help text, position 20 is sent as code 90 (2 x 20 + 50). Positions 0 to
    // 100 give codes 50 to 250, so none meets code 0, which stands for right click off.
    delay->add_option("DELAY", delay_, std::string("The delay, ") + DELAY_MEANING)
        ->required()
        ->check(CLI::Range(DELAY_POSITION_MIN, DELAY_POSITION_MAX))
        ->option_text("0..100");
    On(delay, [this](const CommandContext& c) { return SetDelayCommand(c, delay_); });
  }

  void AddSetSwitch(CLI::App& set, const char* name, const char* description,
                    std::function<int(const CommandContext&, bool)> command) {
    CLI::App* sub = set.add_subcommand(name, description);
    // Parsing writes through this reference and the command reads through it later. Each switch
    // has an entry under its own name, so mirror-x, mirror-y and swap do not share a value.
    std::string& value = switches_[name];
    Switch(*sub, value);
    On(sub, [&value, command](const CommandContext& c) { return command(c, IsOn(value)); });
  }

  void AddReset() {
    CLI::App* reset = app_.add_subcommand(
        "reset", "Set both axes back to the default scale and no offset, keeping each axis's mirror");
    On(reset, ResetCommand);
  }

  void AddBackupAndRestore() {
    CLI::App* backup = app_.add_subcommand("backup", "Write the controller's whole setting as JSON to FILE");
    backup->add_option("FILE", backupFile_, "Where to write; - for standard output")->required();
    On(backup, [this](const CommandContext& c) { return BackupCommand(c, backupFile_); });

    CLI::App* restore = app_.add_subcommand(
        "restore", "Put a backup back into the controller and save it; the file is checked first");
    // Whether the file can be read is not checked while parsing: RestoreCommand finds that out and
    // returns EX_NOINPUT, where a check here would make it a usage error.
    restore->add_option("FILE", restoreFile_, "The backup; - for standard input")->required();
    On(restore, [this](const CommandContext& c) { return RestoreCommand(c, restoreFile_); });
  }

  void AddApply() {
    CLI::App* apply = app_.add_subcommand(
        "apply",
        "Bring the controller to the setting FILE wants, whole or in part, and save it; nothing is written "
        "when it already holds it");
    apply
        ->add_option("FILE", applyFile_,
                     "The setting wanted, as a backup or part of one; - for standard input")
        ->required();
    apply->add_flag("--check", apply_.check,
                    "Only read the controller: exit with 2 when the apply would change it, 0 when not");
    apply->add_flag("--diff", apply_.diff, "Print each field that differs as: field: old \u2192 new");
    apply->add_flag("--json", apply_.json,
                    "Print one JSON object: changed, diff, serial, node, and error and status on failure");
    // The three flags fill one ApplyOptions, handed over whole. They can be combined, but with
    // --json the object replaces the --diff lines and the summary.
    On(apply, [this](const CommandContext& c) { return ApplyCommand(c, applyFile_, apply_); });
  }

  void AddUndoAndHistory() {
    CLI::App* undo = app_.add_subcommand(
        "undo",
        "Put back the setting that the last reset, restore, apply or calibration saved over, and save it");
    On(undo, UndoCommand);
    CLI::App* history = app_.add_subcommand(
        "history", "List the settings kept before each change that replaced the saved one, newest first");
    history->add_flag("--json", historyJson_,
                      "Print one JSON object: serial, file, and kept, each with time and setting");
    On(history, [this](const CommandContext& c) { return HistoryCommand(c, historyJson_); });
  }

  void AddRecover() {
    CLI::App* recover = app_.add_subcommand(
        "recover",
        "After a calibration that was killed: leave calibration mode, put back the saved setting with right "
        "click as it says, and save");
    // With this flag RecoverCommand looks up the newest setting kept under the controller's serial
    // number and does not query the parameters at all.
    recover->add_flag("--from-history", fromHistory_,
                      "Put back the newest kept setting instead of the one the controller reports");
    On(recover, [this](const CommandContext& c) { return RecoverCommand(c, fromHistory_); });
  }

  void AddDoctor() {
    CLI::App* doctor = app_.add_subcommand(
        "doctor",
        "Check what makes the screen misbehave: the controllers, access to them, the udev rules, the site's "
        "setting, the last apply, a calibration of the desktop's own; each with the fix");
    doctor->add_flag("--json", doctorJson_,
                     "Print one JSON object: ok, and checks with name, ok, detail, fix");
    // Run points c.doctor at a local copy of its own, so the pointer is set whenever this runs.
    On(doctor, [this](const CommandContext& c) { return DoctorCommand(c, *c.doctor, doctorJson_); });
  }

  void AddHelp() {
    CLI::App* help = app_.add_subcommand("help", "Print this help, or with a command's name, that command's");
    help->add_option("COMMAND", helpTopic_, "The command to describe")
        ->check([this](const std::string& name) {
          // Given a filter, get_subcommands searches the subcommands defined rather than those
          // parsed. Only the top level is searched: `help set` is accepted, `help touch-mode` is
          // not.
          const std::vector<CLI::App*> named =
              app_.get_subcommands([&name](CLI::App* sub) { return sub->get_name() == name; });
          return named.empty() ? "no command " + name + "; run tactoractl help for the list" : std::string();
        });
    // Records a request for help instead of a command. The topic is set only when one was typed,
    // so plain `help` describes the whole program.
    help->callback([this, help] {
      request_.help = true;
      if (help->count("COMMAND") > 0) request_.helpTopic = helpTopic_;
    });
  }

  static CLI::Validator DemoMapping() {
    // To CLI11 an empty result means that the value is accepted, and any other text is the error
    // to show. The parsed mapping is dropped here; DemoMappingOf parses the text again for the
    // run.
    return CLI::Validator(
        [](const std::string& value) -> std::string {
          if (ParseDemoMapping(value)) return "";
          return "takes a monitor's name or 'desktop', optionally followed by ':' and a rotation of 0, 90, "
                 "180 "
                 "or 270";
        },
        "", "NAME[:ROTATION]");
  }

  static CLI::Validator NotEmpty() {
    return CLI::Validator([](const std::string& value) { return value.empty() ? "must not be empty" : ""; },
                          "", "not empty");
  }

  // The one value of `sub`: on or off.
  static void Switch(CLI::App& sub, std::string& value) {
    OneOf(sub, "SWITCH", value, "On or off", {"on", "off"});
  }
  static bool IsOn(const std::string& value) { return value == "on"; }

  // `command` runs when `sub` is the subcommand given.
  void On(CLI::App* sub, Command command) {
    // The callback only stores the command, and Run calls it later. Commands given here must
    // therefore read option values through `this` or a reference when they run: a value copied at
    // registration would be the default from before parsing.
    sub->callback([this, command = std::move(command)] { request_.command = command; });
  }

  Request& request_;
  CLI::App app_{"Sets up the USB touch-screen controller from the command line: no display needed.",
                PROGRAM_NAME};
  bool json_ = false;
  bool listJson_ = false;
  std::string touchMode_;
  std::string rightClick_;
  // Shared by `set delay` and `set right-click --delay`; `set` takes exactly one of them in a run.
  int delay_ = 0;
  std::map<std::string, std::string> switches_;  // node-based: each value keeps its place
  std::string backupFile_;
  std::string restoreFile_;
  std::string applyFile_;
  ApplyOptions apply_;
  bool doctorJson_ = false;
  bool historyJson_ = false;
  bool fromHistory_ = false;
  std::string helpTopic_;
};

// Goes to standard error, which keeps standard output to the command's own result for scripts that
// read it.
void Tell(const CliEnvironment& environment, const std::string& text) {
  environment.err << PROGRAM_NAME << ": " << text << "\n";
}

// Where the controller comes from for one run: the demo controller, or the machine's.
struct Controllers {
  std::unique_ptr<DemoDevices> demo;
  std::unique_ptr<HidBackend> system;
  // Run fills exactly one of the two pointers before calling this; without a demo controller,
  // `system` is dereferenced unchecked.
  HidBackend& backend() { return demo ? demo->backend() : *system; }
};

// Makes `stateFile` the demo controller's memory; the status to exit with when it cannot be.
// `stateLost` is set by a save that the file could not keep.
std::optional<int> KeepDemoState(const CliEnvironment& environment, DemoDevices& demo,
                                 const std::string& stateFile, bool& stateLost) {
  // Passed on for saves that fail later, during the command, so what it captures by reference has
  // to live as long as the demo controller. It does not stop the command; it tells the problem and
  // leaves a mark for Run's exit status.
  const auto saveFailed = [&environment, &stateLost](const DemoStateError& error) {
    Tell(environment, error.message);
    stateLost = true;
  };
  // An error returned here, unlike one from a later save, ends the run before the command starts.
  const std::optional<DemoStateError> error =
      KeepRetainedSettingIn(*demo.controller(), stateFile, saveFailed);
  if (!error) return std::nullopt;
  Tell(environment, error->message);
  return error->exitStatus();
}

// Runs the command over the controllers the request chose.
int Run(const Request& request, const CliEnvironment& environment) {
  // Declared before the controllers, and so destroyed after them: the demo controller's save
  // handler holds a reference to it.
  bool stateLost = false;
  Controllers controllers;
  // Any one of the demo options chooses the simulated controller: `--demo-state FILE info` needs
  // no --demo. The KeepDemoState call below relies on this when it dereferences controllers.demo.
  if (request.demo || !request.demoState.empty() || !request.demoMapping.empty())
    controllers.demo = std::make_unique<DemoDevices>(environment.clock);
  else
    controllers.system = environment.systemBackend();
  if (!request.demoState.empty()) {
    if (const std::optional<int> status =
            KeepDemoState(environment, *controllers.demo, request.demoState, stateLost))
      return *status;
  }
  FrameTrace trace(environment.err);
  // Built on the backend and the trace, so it is declared after both and destroyed before them.
  // Without --trace it is null and the command gets the backend directly.
  const std::unique_ptr<HidBackend> traced =
      request.trace ? TraceTransfers(controllers.backend(), trace) : nullptr;
  // The link's messages reach the terminal through Tell; the icon meant for a message window is
  // dropped.
  const LinkServices services{
      &environment.clock, [&environment](const std::string& text, MessageIcon) { Tell(environment, text); },
      [&environment](const std::string& detail) { Tell(environment, detail); }};
  // A copy, because the environment is const and demo mode replaces parts of it below.
  DoctorSystem doctor = environment.doctor;
  if (controllers.demo) {
    doctor.ruleNotApplied = {};
    // With neither a mapping given nor a window system to ask, demo mode has no desktop to report.
    const std::optional<TouchScreenMapping> given = DemoMappingOf(request);
    // The whole of `given || environment.monitors` is the condition, so a mapping given on the
    // command line is reported even without a window system. With a null view, ShowInfo leaves the
    // desktop out.
    doctor.desktopView = given || environment.monitors ? DemoDesktop(environment, given) : nullptr;
  }
  // The values fill CommandContext by position, so their order has to follow its fields. The
  // context refers to locals of this function and is good only for the length of the call. With
  // the demo controller the access inspector is left empty, and AccessFix falls back to its
  // general advice.
  const int status = request.command(
      {services, traced ? *traced : controllers.backend(), environment.in, environment.out, environment.err,
       ChoiceOf(request), controllers.demo ? AccessInspector() : environment.inspectAccess, request.quiet,
       environment.recordApply, &doctor, SettingHistory(environment.historyFolder), request.screen});
  // Only a success is replaced: a command that failed keeps its own status, which says more than
  // the lost state file.
  return status == EX_OK && stateLost ? EX_IOERR : status;
}

}  // namespace

namespace {

int ParseAndRun(const std::vector<std::string>& arguments, const CliEnvironment& environment) {
  Request request;
  Grammar grammar(request);
  // The pointers borrow from `arguments`, which stays unchanged throughout the parse. The first is
  // the program's name, which CLI11 does not read as an argument.
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  try {
    grammar.app().parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& error) {
    // Asked before CLI11's own exit, which would otherwise print its general message for a missing
    // or unknown command. --help and --version arrive here as exceptions too, and go on to that
    // exit.
    if (const std::optional<std::string> message = MissingCommandMessage(grammar.app(), error)) {
      environment.err << PROGRAM_NAME << ": " << *message;
      return EX_USAGE;
    }
    // Help and version print and succeed; anything else is a usage error.
    return grammar.app().exit(error, environment.out, environment.err) == 0 ? EX_OK : EX_USAGE;
  }
  // Has to return before Run: no command was stored, and calling an empty std::function throws.
  if (request.help) {
    environment.out << HelpText(grammar.app(), request.helpTopic);
    return EX_OK;
  }
  return Run(request, environment);
}

// Output that never arrived (a full disk, a closed pipe) is a failure of the command that wrote it,
// whichever it was: a script must not take an empty backup or list for the real thing.
bool OutputWritten(const CliEnvironment& environment) {
  // Cleared first so that an error left by some earlier call is not given as the reason.
  errno = 0;
  // This also catches a write that failed earlier, since the stream keeps its failed state. In
  // that case the flush may leave errno at 0, and the message goes out without a reason.
  if (environment.out.flush()) return true;
  std::string reason = errno != 0 ? std::string(": ") + std::strerror(errno) : "";
  Tell(environment, "standard output cannot be written" + reason);
  return false;
}

}  // namespace

int RunTactoractl(const std::vector<std::string>& arguments, const CliEnvironment& environment) {
  const int status = ParseAndRun(arguments, environment);
  if (OutputWritten(environment)) return status;
  // A `backup -` onto a full disk turns from EX_OK into EX_IOERR here, while a status other than
  // EX_OK is passed on as it is.
  return status == EX_OK ? EX_IOERR : status;
}
