// tactoractl doctor in-process over the simulated controller: the machine's files in a folder of
// the test's, the nodes' state and the desktop's calibration given as data, and each case's verdicts
// in order, as a technician reads them.
#include <gtest/gtest.h>
#include <sysexits.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/apply_report.h"
#include "cli/command_line.h"
#include "tests/cli/borrowed_backend.h"
#include "tests/device/link_fixture.h"
#include "tests/support/case_name.h"

namespace {

using Json = nlohmann::ordered_json;

// The advice spans two lines and ends with a line break. The case that looks for it drops that
// last break, so it passes whether or not the report keeps it.
const std::string REFUSAL_ADVICE =
    "/dev/hidraw9 (owner root, group plugdev, mode 0660) is for the group plugdev,\nand this user is not a "
    "member.\n";
// The text starts with its verb because the report puts the node's path in front of it, as in
// "/dev/hidraw3 is owner root".
const std::string NOT_AS_THE_RULE =
    "is owner root, group root, mode 0600, where the udev rule makes it group "
    "plugdev, mode 0660";

// A udev calibration is the first two rows of the matrix, six numbers, and belongs to an event
// node. The text is kept beside the parsed values because the report quotes it as it was spelt.
DesktopMatrix Udev(const std::string& text) {
  return {"/dev/input/event5", "LIBINPUT_CALIBRATION_MATRIX", text, MatrixValues(text, 6)};
}
// An X property holds the full three rows, nine numbers, and belongs to a device known by its name
// rather than a path.
DesktopMatrix X(const std::string& property, const std::string& text) {
  return {"TC touch", property, text, MatrixValues(text, 9)};
}

// What the machine holds. The defaults are a machine where everything is as it should be.
struct Machine {
  bool controller = true;          // at /dev/hidraw3, this user's
  bool refusedController = false;  // at /dev/hidraw9, refused for permission
  // These are the files Build writes into rules.d; a case that wants a rule missing leaves its
  // name out.
  std::vector<std::string> rules = {"70-tactora.rules", "71-tactora-apply.rules"};
  std::optional<std::string> siteFile = R"({"touch_mode": 1, "x": {"mirror": 1}})";
  bool siteFolder = false;  // a folder where the site file should be
  // In order: status, changed, diff, serial, node and error. Status 0 with an empty error is an
  // apply that went well.
  std::optional<ApplyResult> lastApply = ApplyResult{0, true, {}, "TC-4070-000123", "/dev/hidraw3", ""};
  std::optional<std::string> nodeState;  // how each node differs from the rule's; none: as it leaves it
  // The identity matrix, so a calibration is present but changes nothing.
  std::vector<DesktopMatrix> matrices = {Udev("1 0 0 0 1 0")};
  std::optional<std::vector<Monitor>> monitors;  // none: no display answered
};

// Two monitors side by side, the touch screen the smaller one on the right.
const std::vector<Monitor> TWO_MONITORS{{"LEFT", 0, 0, 1920, 1080, 0, true},
                                        {"RIGHT", 1920, 0, 1280, 1024, 0, false}};
const char CTM[] = "Coordinate Transformation Matrix";
// This is ALL_WELL with desktop-mapping added, a check that appears in the cases that give the
// machine monitors.
const std::vector<std::string> ALL_WELL_ON_A_DISPLAY = {
    "✓ controllers", "✓ access",     "✓ udev-rule",       "✓ udev-rule",          "✓ rule-applied",
    "✓ site-file",   "✓ last-apply", "✓ desktop-mapping", "✓ desktop-calibration"};

// Each case starts from a fresh machine where all is well and states only its difference, so a
// fault in the report can be traced to that one change.
template <typename Change>
Machine With(Change change) {
  Machine machine;
  change(machine);
  return machine;
}

struct DoctorCase {
  const char* name;
  Machine machine;
  // "✓ name" or "✗ name" for each check, in order.
  std::vector<std::string> verdicts;
  // Words the details and fixes of the failed checks hold, in the order of the text.
  std::vector<std::string> said = {};
};

const std::vector<std::string> ALL_WELL = {
    "✓ controllers",  "✓ access",    "✓ udev-rule",  "✓ udev-rule",
    "✓ rule-applied", "✓ site-file", "✓ last-apply", "✓ desktop-calibration"};

// LinkFixture supplies the simulated controller, its clock and the backend that Build fills. The
// cases with parameters and the plain tests below share this class.
class DoctorFixture : public testing::Test, protected LinkFixture {
 protected:
  DoctorFixture() : LinkFixture(WithOutputReportLength(THIRTY_THREE_BYTES)) {
    // GoogleTest builds a new fixture for each test, so clearing the folder here keeps one
    // machine's files from showing up in the next.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "rules.d");
    std::filesystem::create_directories(root_ / "state");
  }
  ~DoctorFixture() override { std::filesystem::remove_all(root_); }

  // Build has to come before Run: it fills the backend and points system_ at the files, which Run
  // then hands over as they stand.
  void Build(const Machine& machine) {
    if (machine.controller) backend.Add(SimInterface::For(controller, "/dev/hidraw3"));
    if (machine.refusedController) {
      // The refused node gets a controller of its own, on the shared clock. Its error is set
      // before the interface is moved into the backend, since the local object is not to be used
      // after that.
      SimInterface refused = SimInterface::For(
          std::make_shared<SimController>(WithOutputReportLength(THIRTY_THREE_BYTES), clock), "/dev/hidraw9");
      refused.openError = std::make_error_code(std::errc::permission_denied);
      backend.Add(std::move(refused));
    }
    for (const std::string& rule : machine.rules) std::ofstream(root_ / "rules.d" / rule) << "# a rule\n";
    if (machine.siteFile) std::ofstream(root_ / "settings.json") << *machine.siteFile;
    // A file and a folder cannot share this path, so a machine that sets siteFolder must reset
    // siteFile as well.
    if (machine.siteFolder) std::filesystem::create_directory(root_ / "settings.json");
    if (machine.lastApply)
      std::ofstream(root_ / "state" / "last-apply.json") << ApplyJson(*machine.lastApply);
    // The first folder is never created. Rules found in the second therefore also show that an
    // absent rules folder is passed over.
    system_.rulesFolders = {root_ / "lib-rules.d", root_ / "rules.d"};
    system_.siteFile = root_ / "settings.json";
    system_.lastApplyFile = root_ / "state" / "last-apply.json";
    // The state is copied into the function because the machine is often a temporary that is gone
    // before Run calls it. The answer is the same for every node.
    system_.ruleNotApplied = [state = machine.nodeState](const std::string&) { return state; };
    // The whole machine is captured by value for the same reason, and the view is built from its
    // monitors and matrices at each call.
    system_.desktopView = [machine](const std::string&) {
      return ViewOf(machine.monitors, machine.matrices);
    };
  }

  int Run(std::vector<std::string> arguments) {
    // The command line expects the program's name first, as in argv, so the tests can leave it
    // out.
    arguments.insert(arguments.begin(), "tactoractl");
    // Only the refused node has advice of its own; for any other the inspector returns nothing.
    const AccessInspector inspect = [](const std::string& node) -> std::optional<std::string> {
      if (node == "/dev/hidraw9") return REFUSAL_ADVICE;
      return std::nullopt;
    };
    // The command line owns the backend it gets, so each call of the factory makes a new wrapper
    // around the fixture's backend, which outlives the run.
    const CliEnvironment environment{
        in_,     out_, err_,   clock, [this] { return std::make_unique<BorrowedBackend>(backend); },
        inspect, {},   system_};
    return RunTactoractl(arguments, environment);
  }

  const std::filesystem::path root_ =
      std::filesystem::path(testing::TempDir()) / ("tactora-doctor-" + std::to_string(::getpid()));
  DoctorSystem system_;
  std::istringstream in_;
  std::ostringstream out_, err_;
};

class Doctor : public DoctorFixture, public testing::WithParamInterface<DoctorCase> {};

TEST_P(Doctor, ChecksEachThingAndSaysTheFixOfWhatFails) {
  Build(GetParam().machine);
  // The expected exit status and "ok" come from the verdicts: any list but these two is taken to
  // hold a fault. A new case where all is well but the list differs has to be added here, or it
  // will expect DOCTOR_FOUND_FAULTS.
  const bool allWell = GetParam().verdicts == ALL_WELL || GetParam().verdicts == ALL_WELL_ON_A_DISPLAY;
  ASSERT_EQ(Run({"doctor", "--json"}), allWell ? EX_OK : DOCTOR_FOUND_FAULTS) << out_.str() << err_.str();
  const Json document = Json::parse(out_.str());
  EXPECT_EQ(document.at("ok"), allWell);
  std::vector<std::string> verdicts;
  std::string failures;
  for (const Json& check : document.at("checks")) {
    const bool ok = check.at("ok");
    verdicts.push_back((ok ? "✓ " : "✗ ") + check.at("name").get<std::string>());
    // A fix is null exactly when its check passed, so a failure without a fix is an error, and so
    // is a fix on a passed check.
    EXPECT_EQ(check.at("fix").is_null(), ok) << check.dump();
    if (!ok)
      failures += check.at("detail").get<std::string>() + "\n" + check.at("fix").get<std::string>() + "\n";
  }
  EXPECT_EQ(verdicts, GetParam().verdicts) << out_.str();
  std::size_t from = 0;
  for (const std::string& part : GetParam().said) {
    // Each search starts where the last match began, so the parts must appear in the order given.
    // As it does not start after that match, two parts may overlap.
    from = failures.find(part, from);
    ASSERT_NE(from, std::string::npos) << "\"" << part << "\" in\n" << failures;
  }
  // Faults are the command's result, not an error of its own, so they go to the output and the
  // error stream stays empty.
  EXPECT_EQ(err_.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cli, Doctor,
    testing::Values(
        DoctorCase{"AllWell", Machine{}, ALL_WELL},
        DoctorCase{"NoSiteFileAndNoApply", With([](Machine& m) {
                     // Without a site file there is nothing to apply, so a missing last apply is
                     // no fault. ASiteFileNeverApplied keeps the site file, and there the same
                     // absence fails.
                     m.siteFile.reset();
                     m.lastApply.reset();
                   }),
                   ALL_WELL},
        // The desktop's identity matrix changes nothing, however it is spelt.
        DoctorCase{"IdentityCalibration", With([](Machine& m) {
                     // Both spellings must be judged by their numbers: 1.0 equals 1, and -0 equals
                     // 0, though the texts differ.
                     m.matrices = {Udev("1.0 0 0.0 0 1 -0"),
                                   X("Coordinate Transformation Matrix", "1 0 0 0 1 0 0 0 1")};
                   }),
                   ALL_WELL},
        DoctorCase{"NoController",
                   With([](Machine& m) { m.controller = false; }),
                   {"✗ controllers", "✓ udev-rule", "✓ udev-rule", "✓ site-file", "✓ last-apply"},
                   {"none found", "tactoractl list"}},
        DoctorCase{
            "ARefusedNode",
            With([](Machine& m) { m.refusedController = true; }),
            {"✓ controllers", "✓ access", "✗ access", "✓ udev-rule", "✓ udev-rule", "✓ rule-applied",
             "✓ rule-applied", "✓ site-file", "✓ last-apply", "✓ desktop-calibration",
             "✓ desktop-calibration"},
            {"/dev/hidraw9: this user may not open it", REFUSAL_ADVICE.substr(0, REFUSAL_ADVICE.size() - 1)}},
        DoctorCase{"ASiteFileWithABadValue",
                   With([](Machine& m) { m.siteFile = R"({"touch_mode": 1, "x": {"scale": 70000}})"; }),
                   {"✓ controllers", "✓ access", "✓ udev-rule", "✓ udev-rule", "✓ rule-applied",
                    "✗ site-file", "✓ last-apply", "✓ desktop-calibration"},
                   {"settings.json: x.scale: ", "tactoractl apply --check"}},
        DoctorCase{"ASiteFileThatIsAFolder",
                   With([](Machine& m) {
                     // The default site file has to go first, or the folder could not be made at
                     // its path.
                     m.siteFile.reset();
                     m.siteFolder = true;
                   }),
                   {"✓ controllers", "✓ access", "✓ udev-rule", "✓ udev-rule", "✓ rule-applied",
                    "✗ site-file", "✓ last-apply", "✓ desktop-calibration"},
                   {"settings.json is a directory"}},
        DoctorCase{
            "NoRulesInstalled",
            With([](Machine& m) { m.rules.clear(); }),
            {"✓ controllers", "✓ access", "✗ udev-rule", "✗ udev-rule", "✓ rule-applied", "✓ site-file",
             "✓ last-apply", "✓ desktop-calibration"},
            {"70-tactora.rules is in none", "sudo install -m 644 res/70-tactora.rules /etc/udev/rules.d/",
             "71-tactora-apply.rules is in none", "res/71-tactora-apply.rules"}},
        DoctorCase{"RuleNotApplied",
                   With([](Machine& m) { m.nodeState = NOT_AS_THE_RULE; }),
                   {"✓ controllers", "✓ access", "✓ udev-rule", "✓ udev-rule", "✗ rule-applied",
                    "✓ site-file", "✓ last-apply", "✓ desktop-calibration"},
                   {"/dev/hidraw3 " + NOT_AS_THE_RULE, "sudo udevadm trigger --subsystem-match=hidraw"}},
        DoctorCase{"TheLastApplyFailed",
                   With([](Machine& m) {
                     m.lastApply =
                         ApplyResult{EX_UNAVAILABLE, false,          {},
                                     std::nullopt,   "/dev/hidraw3", "the controller did not answer\n"};
                   }),
                   {"✓ controllers", "✓ access", "✓ udev-rule", "✓ udev-rule", "✓ rule-applied",
                    "✓ site-file", "✗ last-apply", "✓ desktop-calibration"},
                   {"failed on /dev/hidraw3: the controller did not answer",
                    "sudo systemctl restart tactora-apply@hidraw3.service", "journalctl"}},
        DoctorCase{"ASiteFileNeverApplied",
                   With([](Machine& m) { m.lastApply.reset(); }),
                   {"✓ controllers", "✓ access", "✓ udev-rule", "✓ udev-rule", "✓ rule-applied",
                    "✓ site-file", "✗ last-apply", "✓ desktop-calibration"},
                   {"is absent: no apply has run", "tactora-apply@"}},
        DoctorCase{"TheDesktopCalibratesToo",
                   With([](Machine& m) { m.matrices = {Udev("0 1 0 -1 0 1")}; }),
                   {"✓ controllers", "✓ access", "✓ udev-rule", "✓ udev-rule", "✓ rule-applied",
                    "✓ site-file", "✓ last-apply", "✗ desktop-calibration"},
                   {"/dev/input/event5 has LIBINPUT_CALIBRATION_MATRIX=\"0 1 0 -1 0 1\"",
                    "grep -rl LIBINPUT_CALIBRATION_MATRIX"}},
        // The X server's transformation that places the screen on the right of two monitors is
        // no calibration; one that stretches it past the desktop's edges, or libinput's, is.
        DoctorCase{"TheXServerPlacesTheScreenOnItsMonitor", With([](Machine& m) {
                     // Across the width, 0 goes to 0.5 and 1 goes to 0.5 + 0.5 = 1, the right half
                     // of the desktop. It stays within the edges, so it counts as placement.
                     m.matrices = {X("Coordinate Transformation Matrix", "0.5 0 0.5 0 1 0 0 0 1")};
                   }),
                   ALL_WELL},
        DoctorCase{"TheXServerCalibratesToo",
                   With([](Machine& m) {
                     // Here 0 goes to -0.01 and 1 goes to 1.02 - 0.01 = 1.01, past both edges of
                     // the desktop, which no placement on a monitor does. The libinput property is
                     // reported too, as it is not the identity.
                     m.matrices = {X("Coordinate Transformation Matrix", "1.02 0 -0.01 0 1 0 0 0 1"),
                                   X("libinput Calibration Matrix", "1 0 0.01 0 1 0 0 0 1")};
                   }),
                   {"✓ controllers", "✓ access", "✓ udev-rule", "✓ udev-rule", "✓ rule-applied",
                    "✓ site-file", "✓ last-apply", "✗ desktop-calibration"},
                   {"the X input device \"TC touch\" has \"Coordinate Transformation Matrix\"=\"1.02 0 -0.01 "
                    "0 1 0 0 0 1\"",
                    "\"libinput Calibration Matrix\"=", "xinput map-to-output"}},
        // With the display's monitors known, the judgement is sharper.
        DoctorCase{"MappedOntoItsMonitor", With([](Machine& m) {
                     m.monitors = TWO_MONITORS;
                     // The desktop is 1920 + 1280 = 3200 wide and 1080 high. The right monitor
                     // takes 1280 / 3200 = 0.4 of the width from 1920 / 3200 = 0.6, and 1024 /
                     // 1080 = 0.948148 of the height, so this matrix covers it exactly.
                     m.matrices = {X(CTM, "0.4 0 0.6 0 0.948148 0 0 0 1")};
                   }),
                   ALL_WELL_ON_A_DISPLAY},
        DoctorCase{"TheTouchesSpanBothMonitors",
                   With([](Machine& m) {
                     m.monitors = TWO_MONITORS;
                     // The identity is no calibration, so that check passes. With two monitors,
                     // though, it spreads the touches over all 3200 pixels instead of the 1280 of
                     // one screen, and the mapping check fails.
                     m.matrices = {X(CTM, "1 0 0 0 1 0 0 0 1")};
                   }),
                   {"✓ controllers", "✓ access", "✓ udev-rule", "✓ udev-rule", "✓ rule-applied",
                    "✓ site-file", "✓ last-apply", "✗ desktop-mapping", "✓ desktop-calibration"},
                   {"/dev/hidraw3: its touches go to the whole desktop (X11), across 2 monitors",
                    "xinput map-to-output \"TC touch\" MONITOR", "\"TransformationMatrix\""}},
        DoctorCase{
            "ACalibrationWithinItsMonitor",
            With([](Machine& m) {
              m.monitors = TWO_MONITORS;
              // Across, this runs from 0.61 to 0.99 of 3200, or 1952 to 3168; down, from 0.02 to
              // 0.92 of 1080, or about 22 to 994. That lies inside the right monitor without
              // filling it, so the mapping passes and the remainder is a calibration.
              m.matrices = {X(CTM, "0.38 0 0.61 0 0.9 0.02 0 0 1")};
            }),
            {"✓ controllers", "✓ access", "✓ udev-rule", "✓ udev-rule", "✓ rule-applied", "✓ site-file",
             "✓ last-apply", "✓ desktop-mapping", "✗ desktop-calibration"},
            {"\"Coordinate Transformation Matrix\"=\"0.38 0 0.61 0 0.9 0.02 0 0 1\", which the desktop "
             "applies on top"}},
        // Within the desktop, so no calibration without the monitors; but on neither of them.
        DoctorCase{"APlacementOntoNoMonitor",
                   With([](Machine& m) {
                     m.monitors = TWO_MONITORS;
                     // Across, this runs from 0.25 to 0.75 of 3200, or 800 to 2400, over the
                     // border between the monitors at 1920. It matches neither of them, nor the
                     // whole desktop, so it is reported as a calibration and not as a mapping
                     // fault.
                     m.matrices = {X(CTM, "0.5 0 0.25 0 0.9 0 0 0 1")};
                   }),
                   {"✓ controllers", "✓ access", "✓ udev-rule", "✓ udev-rule", "✓ rule-applied",
                    "✓ site-file", "✓ last-apply", "✓ desktop-mapping", "✗ desktop-calibration"},
                   {"=\"0.5 0 0.25 0 0.9 0 0 0 1\", which the desktop applies on top"}},
        DoctorCase{"ADisplayWithoutTheControllersDevice", With([](Machine& m) { m.monitors = TWO_MONITORS; }),
                   ALL_WELL_ON_A_DISPLAY}),
    CaseName());

TEST_F(DoctorFixture, PrintsAMarkPerCheckAndTheFixBelowEachFailure) {
  Build(With([](Machine& m) {
    // Only the apply rule is missing, so the one fault has its fix printed right below it while
    // the passed checks take a line each.
    m.rules = {"70-tactora.rules"};
    m.siteFile.reset();
    m.lastApply.reset();
    // With no matrices at all the calibration check still appears, and passes.
    m.matrices.clear();
  }));
  EXPECT_EQ(Run({"doctor"}), DOCTOR_FOUND_FAULTS);
  // The whole text is compared, so the wording, the order and the indentation of the fix are all
  // held fixed here.
  EXPECT_EQ(
      out_.str(),
      "✓ controllers: 1 found: /dev/hidraw3 (serial TC-4070-000123)\n"
      "✓ access: /dev/hidraw3: this user may open it\n"
      "✓ udev-rule: " +
          (root_ / "rules.d" / "70-tactora.rules").string() +
          "\n"
          "✗ udev-rule: 71-tactora-apply.rules is in none of udev's rules folders: the site's setting is not "
          "applied when a controller appears\n"
          "    fix: install the tactora package, or from its source tree:\n"
          "      sudo install -m 644 res/71-tactora-apply.rules /etc/udev/rules.d/\n"
          "    then apply it:\n"
          "      sudo udevadm control --reload && sudo udevadm trigger --subsystem-match=hidraw "
          "--action=change\n"
          "✓ rule-applied: /dev/hidraw3 stands as the udev rule leaves it\n"
          "✓ site-file: " +
          (root_ / "settings.json").string() +
          " is absent: no setting is applied when a controller appears\n"
          "✓ last-apply: none recorded, and there is no site file to apply\n"
          "✓ desktop-calibration: /dev/hidraw3: the desktop adds no calibration of its own\n");
}

// The demo controller's node is none of the machine's: only the machine's files are looked at.
TEST_F(DoctorFixture, TheDemoControllerLeavesTheNodesStateOut) {
  // This state would fail rule-applied if it were asked for, so the EX_OK below shows that the
  // demo run does not consult it.
  Build(With([](Machine& m) { m.nodeState = NOT_AS_THE_RULE; }));
  ASSERT_EQ(Run({"--demo", "doctor", "--json"}), EX_OK) << out_.str();
  std::vector<std::string> names;
  const Json document = Json::parse(out_.str());
  for (const Json& check : document.at("checks")) names.push_back(check.at("name"));
  // The access check remains, but rule-applied and desktop-calibration are absent rather than
  // passed.
  EXPECT_EQ(names, (std::vector<std::string>{"controllers", "access", "udev-rule", "udev-rule", "site-file",
                                             "last-apply"}));
}

}  // namespace
