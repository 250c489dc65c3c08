/*
 * Runs a fixed sequence of checks and turns their results into text or JSON. RunDoctorChecks
 * surveys the interfaces first and keeps the controllers in one list; the access, rule-applied and
 * desktop checks go through that list, while the rule files, the site file and the last apply are
 * looked at once each. The site file is read before the last apply, because its presence decides
 * whether a missing record is a fault. A failed check does not stop those after it. DoctorCommand
 * prints the results and derives the exit status from them.
 */
#include "cli/doctor.h"

#include <algorithm>
#include <cerrno>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "cli/apply_journal.h"
#include "cli/commands.h"
#include "cli/desktop_report.h"
#include "cli/settings_document.h"
#include "device/survey.h"
#include "files/bounded_read.h"

namespace {

DoctorCheck Pass(const std::string& name, std::string detail) { return {name, true, std::move(detail), {}}; }
DoctorCheck Fail(const std::string& name, std::string detail, std::string fix) {
  return {name, false, std::move(detail), std::move(fix)};
}

// The reload comes first so that udev reads the new rules before the trigger replays a change
// event for the hidraw nodes already there. With &&, a failed reload stops the trigger.
const char APPLY_RULES[] =
    "sudo udevadm control --reload && sudo udevadm trigger --subsystem-match=hidraw --action=change";
// The quotes keep the shell from expanding the *, so that journalctl gets the pattern and matches
// the unit's instances itself.
const char APPLY_LOG[] = "journalctl -u 'tactora-apply@*' says what each run did";

// The nodes of the controllers there are, this user's or not, with a serial number where one was read.
struct FoundController {
  std::string node;
  // False for a controller that was recognised but refused to this user; it decides the outcome of
  // the access check.
  bool opened = false;
  std::optional<std::string> serial;
};

// A refused controller counts as well: without it, a user lacking permission would be told that
// none was found instead of how to get access.
bool IsController(const InterfaceVerdict& seen) {
  return seen.verdict == Verdict::Controller || ControllerRefused(seen);
}

// Two controllers, the second without a serial number, read "/dev/hidraw2 (serial A1),
// /dev/hidraw5".
std::string Listed(const std::vector<FoundController>& found) {
  std::string text;
  for (const FoundController& controller : found)
    text += (text.empty() ? "" : ", ") + controller.node +
            (controller.serial ? " (serial " + *controller.serial + ")" : std::string());
  return text;
}

// The fix's text without its final newline, as one check's own.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Passes on the first folder that holds the rule and reports that path, so a copy in a later
// folder goes unmentioned. `what` says what follows from the rule being absent, and appears only
// in a failure.
DoctorCheck RuleInstalled(const DoctorSystem& system, const char* rule, const std::string& what) {
  for (const std::filesystem::path& folder : system.rulesFolders) {
    // With an error code given, exists does not throw for a folder that cannot be looked into: it
    // answers false and the search goes on.
    std::error_code error;
    if (std::filesystem::exists(folder / rule, error)) return Pass("udev-rule", (folder / rule).string());
  }
  return Fail(
      "udev-rule", std::string(rule) + " is in none of udev's rules folders: " + what,
      std::string("install the tactora package, or from its source tree:\n  sudo install -m 644 res/") +
          rule + " /etc/udev/rules.d/\nthen apply it:\n  " + APPLY_RULES);
}

std::string Key(const std::filesystem::path& file) { return file.string(); }

struct SiteFile {
  // False only when the file does not exist. One that is there but unreadable or invalid still
  // counts as present, so CheckLastApply then expects a record.
  bool present = false;
  DoctorCheck check;
};

SiteFile CheckSiteFile(const DoctorSystem& system) {
  const std::string name = Key(system.siteFile);
  const std::variant<std::string, ReadProblem> text = ReadRegularFile(system.siteFile);
  if (const ReadProblem* problem = std::get_if<ReadProblem>(&text)) {
    // Having no site file is a valid way to run, so ENOENT passes. Any other problem, such as a
    // refused open, means a file is there that cannot be used, and fails.
    if (problem->kind == ReadProblem::Kind::CannotOpen && problem->error == ENOENT)
      return {false, Pass("site-file", name + " is absent: no setting is applied when a controller appears")};
    return {true, Fail("site-file", name + " " + Described(*problem),
                       "make it a readable settings file (man tactoractl, under FILES), or remove it")};
  }
  // The desired form lets fields be left out, so a file that sets only swap_xy is valid.
  const std::variant<DesiredSetting, DocumentProblem> read =
      ReadDesiredSettingsDocument(std::get<std::string>(text));
  // The field is empty when the problem is with the whole document, and its prefix is then
  // dropped. A touch_mode of 300 does not fit its 8 bits and reads "touch_mode: 300 is out of
  // range: it must be a whole number from 0 to 255" after the file's name.
  if (const DocumentProblem* problem = std::get_if<DocumentProblem>(&read))
    return {true,
            Fail("site-file",
                 name + ": " + (problem->field.empty() ? "" : problem->field + ": ") + problem->problem,
                 "correct it; no controller is given the site's setting until it is. Then\n  tactoractl "
                 "apply --check " +
                     name + "\nsays what it would change")};
  return {true, Pass("site-file", name + " is a valid setting, applied to each controller that appears")};
}

// Judges the record that an apply leaves, in order: missing or unreadable, not an object, holding
// an error, and last a success with the fields it changed.
DoctorCheck CheckLastApply(const DoctorSystem& system, bool siteFilePresent) {
  const std::filesystem::path file = system.lastApplyFile.empty()
                                         ? std::filesystem::path(TACTORA_STATE_DIRECTORY) / LAST_APPLY_FILE
                                         : system.lastApplyFile;
  const std::variant<std::string, ReadProblem> text = ReadRegularFile(file);
  if (const ReadProblem* problem = std::get_if<ReadProblem>(&text)) {
    const bool absent = problem->kind == ReadProblem::Kind::CannotOpen && problem->error == ENOENT;
    // Without a site file there was nothing to apply, so no record is expected. With one, a
    // missing record means that no apply has run, which fails below.
    if (absent && !siteFilePresent)
      return Pass("last-apply", "none recorded, and there is no site file to apply");
    return Fail(
        "last-apply", Key(file) + " " + (absent ? "is absent: no apply has run" : Described(*problem)),
        std::string("the apply runs when a controller appears: plug it in again, or\n  sudo systemctl "
                    "start tactora-apply@hidrawN.service\n") +
            APPLY_LOG);
  }
  // The false turns off exceptions: text that is not JSON gives a discarded value, which is no
  // object and so fails the next test instead of ending the run.
  const nlohmann::json record = nlohmann::json::parse(std::get<std::string>(text), nullptr, false);
  if (!record.is_object())
    return Fail("last-apply", Key(file) + " is not the JSON object an apply leaves",
                std::string("it is rewritten by the next apply; ") + APPLY_LOG);
  // Gives an empty string for a key that is absent or not text. contains must come first, since []
  // on a const object requires the key to exist.
  const auto textOf = [&record](const char* key) {
    return record.contains(key) && record[key].is_string() ? record[key].get<std::string>() : std::string();
  };
  const std::string node = textOf("node").empty() ? "no controller" : textOf("node");
  const std::string where = node + (textOf("serial").empty() ? "" : " (serial " + textOf("serial") + ")");
  // The presence of the key alone marks a failure, whatever its type, and it is tested before the
  // diff so that a failed apply is not reported as a change. For the restart command,
  // "/dev/hidraw3" loses its first five characters and gives the instance "hidraw3"; a record
  // without such a node gets "hidrawN" for the user to fill in.
  if (record.contains("error"))
    return Fail("last-apply", "failed on " + where + ": " + Trimmed(textOf("error")),
                std::string("correct what it names, then\n  sudo systemctl restart tactora-apply@") +
                    (node.rfind("/dev/", 0) == 0 ? node.substr(5) : "hidrawN") + ".service\n" + APPLY_LOG);
  std::string changed;
  // Only the names of the changed fields are listed, not their values. This JSON type sorts its
  // keys, so a diff of x and swap_xy reads "swap_xy, x".
  if (record.contains("diff") && record["diff"].is_object())
    for (const auto& field : record["diff"].items()) changed += (changed.empty() ? "" : ", ") + field.key();
  // A diff that is missing or empty reads as a controller that already held the setting.
  return Pass("last-apply", changed.empty() ? where + " already held the site's setting"
                                            : "changed " + changed + " on " + where);
}

// Compares device and property but not the text, so a matrix is known by where it is set.
bool Among(const DesktopMatrix& matrix, const std::vector<DesktopMatrix>& matrices) {
  return std::any_of(matrices.begin(), matrices.end(), [&](const DesktopMatrix& other) {
    return other.device == matrix.device && other.property == matrix.property;
  });
}

// Sorts the matrices into two groups: those in view.calibrations fail the check, while others that
// have an effect are only mentioned when it passes, as placing the screen on its monitor.
DoctorCheck CheckCalibration(const DesktopView& view, const std::string& node) {
  std::string stacked, placed;
  for (const DesktopMatrix& matrix : view.calibrations)
    stacked += (stacked.empty() ? "" : ", ") + DescribedMatrix(matrix);
  // Matrices already counted as calibrations are left out here, so that none is described in both
  // groups, and so are those without effect.
  for (const DesktopMatrix& matrix : view.matrices)
    if (!Among(matrix, view.calibrations) && EffectOf(matrix) != MatrixEffect::None)
      placed += (placed.empty() ? "" : ", ") + DescribedMatrix(matrix);
  if (stacked.empty())
    return Pass("desktop-calibration",
                node + ": the desktop adds no calibration of its own" +
                    (placed.empty() ? "" : "; " + placed + ", which places the screen on its monitor"));
  return Fail("desktop-calibration",
              node + ": " + stacked + ", which the desktop applies on top of the controller's calibration",
              "for LIBINPUT_CALIBRATION_MATRIX: remove the udev rule or hwdb entry that sets it, found by\n"
              "  grep -rl LIBINPUT_CALIBRATION_MATRIX /etc/udev\nthen run sudo systemd-hwdb update && sudo "
              "udevadm trigger --subsystem-match=input --action=change\nand log in again; for an X "
              "property: remove the xinput set-prop line or the\nxorg.conf.d \"TransformationMatrix\" or "
              "\"CalibrationMatrix\" option that sets it\n(map the screen onto its monitor with xinput "
              "map-to-output instead);\nthen calibrate with the controller alone");
}

// The X input device a transformation was read from, for the fix's command line.
std::string XDeviceOf(const DesktopView& view) {
  // The first match in the view's order wins.
  for (const DesktopMatrix& matrix : view.matrices)
    if (matrix.property == "Coordinate Transformation Matrix") return matrix.device;
  // With no such matrix in the view, the printed command has DEVICE where the name belongs.
  return "DEVICE";
}

// With several monitors, touches spread over the whole desktop land off the finger on every one:
// the screen belongs on its own monitor.
DoctorCheck CheckMapping(const DesktopView& view, const std::string& node) {
  const TouchScreenMapping& m = view.mapping;
  // RunDoctorChecks calls this only when DesktopReached holds, so an empty source means that a
  // window system answered but nothing told where the touches go. That is no proof of a fault, and
  // passes.
  if (m.source.empty())
    return Pass("desktop-mapping",
                node +
                    ": the desktop does not say where its touches go (no X input device of it, "
                    "and no setting of the desktop's)");
  const std::string where = node + ": its touches go to " + MappingText(view) + " (" + m.source + ")";
  // Only a whole-desktop mapping over two or more monitors fails. With a single monitor the
  // desktop and the monitor cover the same area, and an unknown target is reported without being
  // judged.
  if (m.to != MappedTo::WholeDesktop || view.monitors.size() < 2) return Pass("desktop-mapping", where);
  return Fail("desktop-mapping", where + ", across " + std::to_string(view.monitors.size()) + " monitors",
              "map the screen onto its own monitor: Tactora's calibration offers it for the session, or\n"
              "  xinput map-to-output \"" +
                  XDeviceOf(view) +
                  "\" MONITOR\nand to keep it, an InputClass in /etc/X11/xorg.conf.d with Option "
                  "\"TransformationMatrix\"");
}

}  // namespace

std::vector<DoctorCheck> RunDoctorChecks(const CommandContext& context, const DoctorSystem& system) {
  std::vector<DoctorCheck> checks;
  std::vector<FoundController> found;
  // An empty optional means that the list could not be read, which is told apart from a list
  // without controllers. In both cases `found` stays empty, so the checks made per controller add
  // nothing and the others still run.
  if (const std::optional<std::vector<InterfaceVerdict>> interfaces = SurveyInterfaces(context.backend)) {
    for (const InterfaceVerdict& seen : *interfaces)
      if (IsController(seen))
        found.push_back({seen.path.value_or(""), seen.verdict == Verdict::Controller, seen.serial});
    if (found.empty())
      checks.push_back(Fail("controllers", "none found",
                            "check that it is plugged in; tactoractl list names every HID interface and why "
                            "it is not the controller"));
    else
      checks.push_back(Pass("controllers", std::to_string(found.size()) + " found: " + Listed(found)));
  } else {
    checks.push_back(Fail("controllers", "the system's list of HID interfaces cannot be read",
                          "check that /dev and /sys are there"));
  }
  // One result per controller, so a machine with two of them can pass for one node and fail for
  // the other.
  for (const FoundController& controller : found) {
    if (controller.opened)
      checks.push_back(Pass("access", controller.node + ": this user may open it"));
    else
      checks.push_back(Fail("access", controller.node + ": this user may not open it",
                            Trimmed(AccessFix(context, controller.node))));
  }
  checks.push_back(RuleInstalled(system, ACCESS_RULE_FILE, "only root may open the controller"));
  checks.push_back(
      RuleInstalled(system, APPLY_RULE_FILE, "the site's setting is not applied when a controller appears"));
  // The callback may be unset, and calling an empty std::function throws, so the check is then
  // left out rather than passed.
  if (system.ruleNotApplied)
    for (const FoundController& controller : found) {
      // A value means a difference, in words that follow the node's name; no value means that the
      // node stands as it should.
      if (const std::optional<std::string> differs = system.ruleNotApplied(controller.node))
        checks.push_back(Fail("rule-applied", controller.node + " " + *differs,
                              std::string("apply the rule to the nodes there are:\n  ") + APPLY_RULES));
      else
        checks.push_back(Pass("rule-applied", controller.node + " stands as the udev rule leaves it"));
    }
  const SiteFile site = CheckSiteFile(system);
  checks.push_back(site.check);
  checks.push_back(CheckLastApply(system, site.present));
  if (system.desktopView)
    for (const FoundController& controller : found) {
      const DesktopView view = system.desktopView(controller.node);
      // Without a window system or a desktop setting there is no mapping to judge. The calibration
      // check below runs all the same, on whatever matrices the view holds.
      if (DesktopReached(view)) checks.push_back(CheckMapping(view, controller.node));
      checks.push_back(CheckCalibration(view, controller.node));
    }
  return checks;
}

// The fix "run this:\n  sudo x" becomes "    fix: run this:" and then "      sudo x": each line
// gets four spaces on top of its own indent, and only the first gets the label.
std::string DoctorText(const std::vector<DoctorCheck>& checks) {
  std::string text;
  for (const DoctorCheck& check : checks) {
    text += (check.ok ? "\u2713 " : "\u2717 ") + check.name + ": " + check.detail + "\n";
    if (check.ok) continue;
    std::istringstream lines(check.fix);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
      text += (first ? "    fix: " : "    ") + line + "\n";
      first = false;
    }
  }
  return text;
}

std::string DoctorJson(const std::vector<DoctorCheck>& checks) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const DoctorCheck& check : checks)
    list.push_back({{"name", check.name},
                    {"ok", check.ok},
                    {"detail", check.detail},
                    {"fix", check.ok ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(check.fix)}});
  // One failed check makes the whole report false, by the same test that DoctorCommand uses for
  // its exit status.
  const bool ok =
      std::all_of(checks.begin(), checks.end(), [](const DoctorCheck& check) { return check.ok; });
  // dump without an indent writes a single line; DoctorCommand adds the newline that ends it.
  return nlohmann::ordered_json{{"ok", ok}, {"checks", list}}.dump();
}

int DoctorCommand(const CommandContext& context, const DoctorSystem& system, bool json) {
  // The checks run once, and the output and the exit status both come from this list, so they
  // cannot disagree.
  const std::vector<DoctorCheck> checks = RunDoctorChecks(context, system);
  context.out << (json ? DoctorJson(checks) + "\n" : DoctorText(checks));
  const bool ok =
      std::all_of(checks.begin(), checks.end(), [](const DoctorCheck& check) { return check.ok; });
  return ok ? 0 : DOCTOR_FOUND_FAULTS;
}
