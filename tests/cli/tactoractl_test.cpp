// tactoractl in-process over the simulated controller, on virtual time: each command's frames byte
// for byte, its output and its exit status; restore's checks before anything is sent; a backup
// put back as it was; demo mode, its state file and the trace.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif
#include <sysexits.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/doctor.h"
#include "history/setting_history.h"
#include "tests/cli/borrowed_backend.h"
#include "tests/device/link_fixture.h"
#include "tests/support/case_name.h"

namespace {

using Json = nlohmann::ordered_json;

// Right click on at delay position 30 (code 110); mirror words 0x0101 and 0x0100, which the panel
// shows as off; an X offset with its high bit set.
constexpr ParameterBlock RIGHT_CLICK_ON = {
    0x0800, 0xFFF0, 0x0101, 0, 2457, 300, 0x0100, TOUCH_MODE_TOUCH_SCREEN, 110};
// Equal to RIGHT_CLICK_ON except for the last word. Off is code 0, while the slider's position 0
// has code 50 (0x32), so a controller with right click off and one with the delay at the slider's
// start can be told apart.
constexpr ParameterBlock RIGHT_CLICK_OFF = {
    0x0800, 0xFFF0, 0x0101, 0, 2457, 300, 0x0100, TOUCH_MODE_TOUCH_SCREEN, 0};
// What a restore can put back as it was: every mirror and swap word within a byte.
constexpr ParameterBlock RESTORABLE_ON = {0x0800, 0xFFF0, 1, 0, 2457, 300, 0, TOUCH_MODE_TOUCH_SCREEN, 110};
// Differs from RESTORABLE_ON in the right-click code alone. Where a test moves between the two,
// what changes is the right-click step: 5A 72 for this block, 5A 52 with the delay code for the
// other.
constexpr ParameterBlock RESTORABLE_OFF = {0x0800, 0xFFF0, 1, 0, 2457, 300, 0, TOUCH_MODE_TOUCH_SCREEN, 0};
// Right-click code 255 decodes to position 102, beyond the slider's end.
constexpr ParameterBlock RIGHT_CLICK_BEYOND = {0x0800, 0, 0, 0, 0x0800, 0, 0, TOUCH_MODE_MOUSE, 255};

// Frames are compared as text: 5A, the command byte, five data bytes, then the low byte of the sum
// of those seven. Here 0x5A + 0x50 = 0xAA. The part after the slash belongs to the compared text
// too, so a frame with another suffix fails the test even when its eight bytes agree.
const std::string QUERY = "5A 50 00 00 00 00 00 AA /33";
// 0x5A + 0x70 = 0xCA. The save ends in /8 although the fixture's controller is described with a
// 33-byte output report; the frame that leaves calibration mode, 5A 66, is expected the same way
// in the recover tests.
const std::string SAVE = "5A 70 00 00 00 00 00 CA /8";

// Runs the whole command line inside the test process against LinkFixture's simulated controller.
// The backend, the clock and the controller live through several calls of Run, so a test can send
// one command after another and see what the first left for the next. Output is emptied at each
// Run, but the recorded frames pile up until ClearFrames.
class Tactoractl : public testing::Test, protected LinkFixture {
 protected:
  // LinkFixture builds the controller, but discovery finds it only once it is added to the backend
  // here. As the first interface added it gets the path sim:0, which many expected messages spell
  // out.
  Tactoractl() : LinkFixture(WithOutputReportLength(THIRTY_THREE_BYTES)) {
    backend.Add(SimInterface::For(controller));
    // Each test keeps its changes apart: ctest runs them side by side.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test is named like SendTheFramesThePanelSends/Info. With the slash left in,
    // the name would make two nested folders, and clearing the parent path would remove the inner
    // one and leave the outer one behind.
    std::replace(name.begin(), name.end(), '/', '-');
    // The folder given to the commands lies one level below the one this fixture clears, and it is
    // not created here: a command that keeps a setting has to make it. Clearing matters before the
    // test as well as after it, for undo would otherwise find a setting kept by an earlier,
    // interrupted run.
    historyFolder_ = std::filesystem::path(testing::TempDir()) / ("tactoractl-history-" + name) / "tactora";
    std::filesystem::remove_all(historyFolder_.parent_path());
  }
  ~Tactoractl() override { std::filesystem::remove_all(historyFolder_.parent_path()); }

  // Runs one command line as main would, with the program name put in front, and returns the exit
  // status. `input` is what the command reads when its file is "-". Afterwards out() and err()
  // hold the text of this run alone, so a test has to look at them, or copy them, before the next
  // Run.
  int Run(std::vector<std::string> arguments, const std::string& input = "") {
    // str() replaces the text but not the stream's state. Without clear(), a stream that an
    // earlier run had read to its end would still be at end of file, and the new input would never
    // be read.
    in_.clear();
    in_.str(input);
    out_.str("");
    err_.str("");
    arguments.insert(arguments.begin(), "tactoractl");
    // Built anew for each run, so that a test can change inspectAccess_, doctor_, historyFolder_
    // or monitors_ between two runs and have the second one see it. The command owns the backend
    // that the factory returns, so the factory hands out a BorrowedBackend and the fixture keeps
    // its own backend for the next run.
    const CliEnvironment environment{in_,
                                     out_,
                                     err_,
                                     clock,
                                     [this] { return std::make_unique<BorrowedBackend>(backend); },
                                     inspectAccess_,
                                     {},
                                     doctor_,
                                     historyFolder_,
                                     monitors_};
    // Called as a function rather than as a program, so the exit status is a plain return value
    // and the controller can be inspected directly afterwards.
    return RunTactoractl(arguments, environment);
  }
  std::string out() const { return out_.str(); }
  std::string err() const { return err_.str(); }
  // What the machine's desktop does with the touches: unset, nothing is asked.
  DoctorSystem doctor_;
  // The window system's monitors: unset, no display answers.
  std::function<std::optional<std::vector<Monitor>>()> monitors_;

  std::istringstream in_;
  std::ostringstream out_, err_;
  // Given the path of a node that refused to open, returns advice about that node, or nullopt if
  // it finds no reason. Left empty, as in most tests, the message carries the general advice about
  // the udev rule and the plugdev group.
  AccessInspector inspectAccess_;
  // Not const, because a test may point it at a place where no folder can be made.
  std::filesystem::path historyFolder_;
};

// One command and its whole effect on the wire. `before` is the block the controller holds when
// the command starts, and `frames` is the full list it must have received by the end, in order, so
// a query too many fails a row just as a save too few does.
struct CommandCase {
  const char* name;
  std::vector<std::string> arguments;
  ParameterBlock before;
  std::vector<std::string> frames;
  int status = EX_OK;
};

// Takes the parameter from WithParamInterface, not from TestWithParam: the latter brings in
// testing::Test itself, and Tactoractl already has it as a base.
class Commands : public Tactoractl, public testing::WithParamInterface<CommandCase> {};

// SetParameters changes the block without recording a frame, so the frames compared are the
// command's own. Reset shows how held words go back: the mirror words 0x0101 and 0x0100 leave as
// the single bytes 01 and 00, since a frame has one byte for them.
TEST_P(Commands, SendTheFramesThePanelSends) {
  controller->SetParameters(GetParam().before);
  EXPECT_EQ(Run(GetParam().arguments), GetParam().status) << err();
  EXPECT_EQ(Frames(), GetParam().frames);
}

// Rows without a leading query set a value that fills its frame alone. The others need a word the
// controller holds: a mirror shares its frame with the axis's scale and offset, so MirrorXOn sends
// 0x0800 and 0xFFF0 back beside mirror 1. A delay code is 2 x position + 50, so 40 goes out as
// 130, 0x82. Held code 255 reads as position 102 and is brought down to 100, which is 250, 0xFA.
INSTANTIATE_TEST_SUITE_P(
    Cli, Commands,
    testing::Values(
        CommandCase{"Info", {"info"}, RIGHT_CLICK_ON, {QUERY}},
        CommandCase{"TouchModeAuto",
                    {"set", "touch-mode", "auto"},
                    RIGHT_CLICK_ON,
                    {"5A 37 00 02 00 00 00 93 /33", SAVE}},
        CommandCase{"TouchModeMouse",
                    {"set", "touch-mode", "mouse"},
                    RIGHT_CLICK_ON,
                    {"5A 37 00 00 00 00 00 91 /33", SAVE}},
        CommandCase{"RightClickOff",
                    {"set", "right-click", "off"},
                    RIGHT_CLICK_ON,
                    {"5A 72 00 00 00 00 00 CC /33", SAVE}},
        // Already on: the current delay again, as the panel's slider stands at it.
        CommandCase{"RightClickOnKeepsTheDelay",
                    {"set", "right-click", "on"},
                    RIGHT_CLICK_ON,
                    {QUERY, "5A 52 00 6E 00 00 00 1A /33", SAVE}},
        // Off: the slider stands at 0.
        CommandCase{"RightClickOnFromOff",
                    {"set", "right-click", "on"},
                    RIGHT_CLICK_OFF,
                    {QUERY, "5A 52 00 32 00 00 00 DE /33", SAVE}},
        CommandCase{"RightClickOnBeyondTheSlidersEnd",
                    {"set", "right-click", "on"},
                    RIGHT_CLICK_BEYOND,
                    {QUERY, "5A 52 00 FA 00 00 00 A6 /33", SAVE}},
        CommandCase{"RightClickOnWithADelay",
                    {"set", "right-click", "on", "--delay", "100"},
                    RIGHT_CLICK_OFF,
                    {"5A 52 00 FA 00 00 00 A6 /33", SAVE}},
        CommandCase{
            "Delay", {"set", "delay", "40"}, RIGHT_CLICK_ON, {QUERY, "5A 52 00 82 00 00 00 2E /33", SAVE}},
        // The controller keeps no delay while right click is off: nothing goes out after the query.
        CommandCase{"DelayWithRightClickOff", {"set", "delay", "40"}, RIGHT_CLICK_OFF, {QUERY}, EX_USAGE},
        CommandCase{"MirrorXOn",
                    {"set", "mirror-x", "on"},
                    RIGHT_CLICK_ON,
                    {QUERY, "5A 53 08 00 FF F0 01 A5 /33", SAVE}},
        CommandCase{"MirrorYOff",
                    {"set", "mirror-y", "off"},
                    RIGHT_CLICK_ON,
                    {QUERY, "5A 73 09 99 01 2C 00 9C /33", SAVE}},
        CommandCase{"SwapOn", {"set", "swap", "on"}, RIGHT_CLICK_ON, {"5A 58 00 01 00 00 00 B3 /33", SAVE}},
        CommandCase{"SwapOff", {"set", "swap", "off"}, RIGHT_CLICK_ON, {"5A 58 00 00 00 00 00 B2 /33", SAVE}},
        CommandCase{"Reset",
                    {"reset"},
                    RIGHT_CLICK_ON,
                    {QUERY, "5A 53 08 00 00 00 01 B6 /33", "5A 73 08 00 00 00 00 D5 /33", SAVE}},
        CommandCase{"Backup", {"backup", "-"}, RIGHT_CLICK_ON, {QUERY}},
        // The global options may follow the subcommand.
        CommandCase{"OptionsAfterTheSubcommand",
                    {"set", "swap", "on", "--trace"},
                    RIGHT_CLICK_ON,
                    {"5A 58 00 01 00 00 00 B3 /33", SAVE}}),
    CaseName());

// Code 110 is shown as (110 - 50) / 2 = 30. The mirror words 257 and 256 read as off, and since
// neither is a plain 0 the word is added in brackets. Offsets are printed unsigned: 0xFFF0 is
// 65520 here, not -16.
TEST_F(Tactoractl, InfoShowsTheWholeSettingInWords) {
  controller->SetParameters(RIGHT_CLICK_ON);
  ASSERT_EQ(Run({"info"}), EX_OK) << err();
  EXPECT_EQ(out(),
            "Serial number:  TC-4070-000123\n"
            "Touch mode:     Touch Screen\n"
            "Right click:    on, delay 30\n"
            "Mirror X:       off (word 257)\n"
            "Mirror Y:       off (word 256)\n"
            "Swap X Y:       off\n"
            "X calibration:  scale 2048, offset 65520, mirror 257\n"
            "Y calibration:  scale 2457, offset 300, mirror 256\n");
  // The controller is named on standard error, which keeps standard output to the setting itself.
  // With --json, or with a backup written to "-", that output has to parse as JSON.
  EXPECT_EQ(err(), "tactoractl: reading sim:0 (serial TC-4070-000123)\n");
}

TEST_F(Tactoractl, InfoAsJsonIsOneObjectWithTheWordsAsReadAndTheirReading) {
  controller->SetParameters(RIGHT_CLICK_ON);
  ASSERT_EQ(Run({"info", "--json"}), EX_OK) << err();
  // ordered_json keeps its keys in the order they were added and compares objects in that order,
  // so this literal checks the sequence of the printed keys as well as their values.
  const Json expected = {{"format", "tactora-settings/1"},
                         {"serial", "TC-4070-000123"},
                         {"touch_mode", 1},
                         {"right_click_code", 110},
                         {"swap_xy", 0},
                         {"x", {{"scale", 2048}, {"offset", 65520}, {"mirror", 257}}},
                         {"y", {{"scale", 2457}, {"offset", 300}, {"mirror", 256}}},
                         {"readable",
                          {{"touch_mode", "touch-screen"},
                           {"right_click", true},
                           {"right_click_delay", 30},
                           {"mirror_x", false},
                           {"mirror_y", false},
                           {"swap_xy", false}}}};
  EXPECT_EQ(Json::parse(out()), expected);
}

// A display with two monitors whose X server turns the touches onto the right one (0.4 of the
// desktop's width, 0.948 of its height), and calibrates
// them on top through libinput's property.
DesktopView TwoMonitorDesktop() {
  // Side by side the two monitors make a desktop of 1920 + 1280 = 3200 by 1080 pixels. The
  // fractions in the matrix below are taken of that size.
  const std::vector<Monitor> monitors{{"LEFT", 0, 0, 1920, 1080, 0, true},
                                      {"RIGHT", 1920, 0, 1280, 1024, 90, false}};
  // Nine values, row by row, over fractions of the desktop: x' = 1 - 0.4y and y' = 0.948148x.
  // Touch (0, 0) lands on (1, 0), the top right corner of RIGHT, and touch (1, 1) on (0.6,
  // 0.948148), its bottom left, as 1920 / 3200 = 0.6 and 1024 / 1080 = 0.948148. That is RIGHT
  // turned by 90 degrees. `scaled` maps 0 to 0.01 and 1 to 0.99 on both axes.
  const std::string onto = "0 -0.4 1 0.948148 0 0 0 0 1", scaled = "0.98 0 0.01 0 0.98 0.01 0 0 1";
  return ViewOf(monitors, {{"TC touch", "Coordinate Transformation Matrix", onto, MatrixValues(onto, 9)},
                           {"TC touch", "libinput Calibration Matrix", scaled, MatrixValues(scaled, 9)}});
}

// Two matrices, two treatments: the transformation matrix is worked out into a monitor and a
// rotation, while the libinput one is quoted as it stands, because it is a calibration on top of
// the controller's own. The desktop is asked once, with the path of the controller that was read.
TEST_F(Tactoractl, InfoSaysWhereTheDesktopPutsTheTouches) {
  controller->SetParameters(RIGHT_CLICK_ON);
  std::vector<std::string> asked;
  doctor_.desktopView = [&asked](const std::string& node) {
    asked.push_back(node);
    return TwoMonitorDesktop();
  };
  ASSERT_EQ(Run({"info"}), EX_OK) << err();
  EXPECT_EQ(
      out().substr(out().find("Y calibration:")),
      "Y calibration:  scale 2457, offset 300, mirror 256\n"
      "Mapped onto:    RIGHT turned 90\u00b0 (X11)\n"
      "Rotation:       90\u00b0\n"
      "Desktop calib.: the X input device \"TC touch\" has \"libinput Calibration Matrix\"=\"0.98 0 0.01 0 "
      "0.98 0.01 0 0 1\"\n");
  EXPECT_EQ(asked, std::vector<std::string>{"sim:0"}) << "the controller's own node";
}

// Restore refuses unknown fields, yet the object that info prints has to go back in whole. The
// desktop part is therefore one that restore must know and skip, and this test sends it through to
// prove it.
TEST_F(Tactoractl, InfoAsJsonAddsTheDesktopAndStillRestores) {
  // RIGHT_CLICK_ON would not do here: its mirror words 257 and 256 do not fit the one byte a frame
  // carries, and restore would refuse the document for them.
  controller->SetParameters(RESTORABLE_ON);
  doctor_.desktopView = [](const std::string&) { return TwoMonitorDesktop(); };
  ASSERT_EQ(Run({"info", "--json"}), EX_OK) << err();
  const Json info = Json::parse(out());
  const Json expected = {{"source", "X11"},
                         {"mapped_to", "monitor"},
                         {"monitor", "RIGHT"},
                         {"monitor_text", "RIGHT turned 90\u00b0"},
                         {"rotation", 90},
                         {"calibrations",
                          {{{"device", "TC touch"},
                            {"property", "libinput Calibration Matrix"},
                            {"matrix", "0.98 0 0.01 0 0.98 0.01 0 0 1"}}}},
                         {"monitors",
                          {{{"name", "LEFT"},
                            {"x", 0},
                            {"y", 0},
                            {"width", 1920},
                            {"height", 1080},
                            {"rotation", 0},
                            {"primary", true}},
                           {{"name", "RIGHT"},
                            {"x", 1920},
                            {"y", 0},
                            {"width", 1280},
                            {"height", 1024},
                            {"rotation", 90},
                            {"primary", false}}}}};
  EXPECT_EQ(info.at("desktop"), expected);

  ASSERT_EQ(Run({"backup", "-"}), EX_OK) << err();
  EXPECT_FALSE(Json::parse(out()).contains("desktop")) << "a backup holds the controller's words alone";
  ASSERT_EQ(Run({"restore", "-"}, info.dump()), EX_OK) << err() << "restore passes over the desktop";
  EXPECT_EQ(EncodeParameterBlock(controller->saved()), EncodeParameterBlock(RESTORABLE_ON));
}

// No window system answered and no setting said: nothing to add, as on a server without a desktop.
TEST_F(Tactoractl, InfoLeavesTheDesktopOutWhenNoneAnswers) {
  controller->SetParameters(RIGHT_CLICK_ON);
  // A view without monitors and without properties: the desktop was asked, but nothing in the
  // answer says where the touches go. The text then has no line for it and the JSON has no key,
  // not a null.
  doctor_.desktopView = [](const std::string&) { return ViewOf(std::nullopt, {}); };
  ASSERT_EQ(Run({"info"}), EX_OK) << err();
  EXPECT_EQ(out().find("Mapped onto:"), std::string::npos) << out();
  ASSERT_EQ(Run({"info", "--json"}), EX_OK) << err();
  EXPECT_FALSE(Json::parse(out()).contains("desktop"));
  // The desktop answers again from here on. If the demo run below still shows no mapping, that is
  // because the demo passes over the machine's desktop, not because the desktop was silent.
  doctor_.desktopView = [](const std::string&) { return TwoMonitorDesktop(); };
  ASSERT_EQ(Run({"--demo", "info"}), EX_OK) << err();
  EXPECT_EQ(out().find("Mapped onto:"), std::string::npos) << "the demo controller is on no desktop";
}

// `readable` is compared as a whole object. A null in it is a reading that does not exist, such as
// the delay while right click is off or the name of an unknown touch mode; the key stays in place,
// so a script need not test for it.
struct ReadableCase {
  const char* name;
  ParameterBlock block;
  Json readable;
};

class Readable : public Tactoractl, public testing::WithParamInterface<ReadableCase> {};

// Each reading as the plain info shows it: the panel's for the switches, the slider's for the delay.
TEST_P(Readable, SaysWhatTheWordsMean) {
  controller->SetParameters(GetParam().block);
  ASSERT_EQ(Run({"info", "--json"}), EX_OK) << err();
  EXPECT_EQ(Json::parse(out()).at("readable"), GetParam().readable);
}

// Code 250 reads as (250 - 50) / 2 = 100. Code 255 gives 102.5, cut to 102 and left there,
// although turning right click on again from that code sends position 100. Among the switch words
// shown, 1 reads as on, while 2, 0x0101 and 0x0100 read as off like 0.
INSTANTIATE_TEST_SUITE_P(Cli, Readable,
                         testing::Values(ReadableCase{"AllOn",
                                                      {0x0800, 0, 1, 1, 0x0800, 0, 1, TOUCH_MODE_AUTO, 250},
                                                      {{"touch_mode", "auto"},
                                                       {"right_click", true},
                                                       {"right_click_delay", 100},
                                                       {"mirror_x", true},
                                                       {"mirror_y", true},
                                                       {"swap_xy", true}}},
                                         ReadableCase{"RightClickOffHasNoDelay",
                                                      {0x0800, 0, 0, 0, 0x0800, 0, 0, TOUCH_MODE_MOUSE, 0},
                                                      {{"touch_mode", "mouse"},
                                                       {"right_click", false},
                                                       {"right_click_delay", nullptr},
                                                       {"mirror_x", false},
                                                       {"mirror_y", false},
                                                       {"swap_xy", false}}},
                                         // Words no control sends: a mode that is none, a code beyond the
                                         // slider, switch words over 1.
                                         ReadableCase{"WordsNoControlSends",
                                                      {0x0800, 0, 2, 0x0101, 0x0800, 0, 0x0100, 7, 255},
                                                      {{"touch_mode", nullptr},
                                                       {"right_click", true},
                                                       {"right_click_delay", 102},
                                                       {"mirror_x", false},
                                                       {"mirror_y", false},
                                                       {"swap_xy", false}}}),
                         CaseName());

// Off is stored as code 0 in the same word that would hold the delay, so a delay by itself has
// nowhere to go. The command learns this from its query, refuses, and repeats the caller's own
// number in the command it suggests.
TEST_F(Tactoractl, ADelayWithRightClickOffSaysWhatToDoInstead) {
  controller->SetParameters(RIGHT_CLICK_OFF);
  EXPECT_EQ(Run({"set", "delay", "40"}), EX_USAGE);
  EXPECT_NE(err().find("tactoractl set right-click on --delay 40"), std::string::npos) << err();
  EXPECT_EQ(controller->saved().rightClickCode, 0);
}

struct UsageCase {
  const char* name;
  std::vector<std::string> arguments;
};

class UsageErrors : public Tactoractl, public testing::WithParamInterface<UsageCase> {};

// Even the query must not go out: these command lines are wrong whatever the controller holds. The
// delay refused because right click is off is another matter, for that can be known only after
// asking, and the query is expected there.
TEST_P(UsageErrors, SendNothingAndExitWithTheUsageStatus) {
  EXPECT_EQ(Run(GetParam().arguments), EX_USAGE);
  EXPECT_NE(err(), "");
  EXPECT_EQ(out(), "");
  EXPECT_EQ(Frames(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cli, UsageErrors,
    testing::Values(UsageCase{"NoCommand", {}}, UsageCase{"UnknownCommand", {"calibrate"}},
                    UsageCase{"UnknownOption", {"info", "--bogus"}}, UsageCase{"SetAlone", {"set"}},
                    UsageCase{"SwitchMissing", {"set", "swap"}},
                    UsageCase{"SwitchNotOnOrOff", {"set", "swap", "yes"}},
                    UsageCase{"UnknownTouchMode", {"set", "touch-mode", "pen"}},
                    UsageCase{"DelayBeyondTheEnd", {"set", "delay", "101"}},
                    UsageCase{"DelayNotANumber", {"set", "delay", "slow"}},
                    UsageCase{"DelayWithRightClickOff", {"set", "right-click", "off", "--delay", "3"}},
                    UsageCase{"BackupWithoutFile", {"backup"}},
                    UsageCase{"DemoStateWithoutFile", {"info", "--demo-state"}},
                    // Taken as "no demo", it would change the real controller.
                    UsageCase{"EmptyDemoState", {"--demo-state", "", "set", "swap", "on"}},
                    UsageCase{"DemoMappingWithoutName", {"--demo-mapping", ":90", "info"}},
                    UsageCase{"DemoMappingTurnedByAnOddAngle", {"--demo-mapping", "HDMI-1:45", "info"}},
                    UsageCase{"DemoMappingTurnNotANumber", {"--demo-mapping", "desktop:left", "info"}},
                    UsageCase{"EmptyScreen", {"--screen", "", "info"}}),
    CaseName());

// With the controller unplugged, help or version text that first looked for a controller would end
// in a failure status instead of passing unnoticed.
TEST_F(Tactoractl, HelpAndVersionPrintAndSucceedWithoutAController) {
  controller->Unplug();
  ASSERT_EQ(Run({"--version"}), EX_OK);
  EXPECT_EQ(out(), std::string("tactoractl ") + TACTORA_VERSION + "\n");

  ASSERT_EQ(Run({"--help"}), EX_OK);
  for (const char* word : {"list", "info", "set", "reset", "backup", "restore", "--demo", "--demo-state",
                           "--demo-mapping", "--screen", "--trace", "--serial", "--device", "--version"})
    EXPECT_NE(out().find(word), std::string::npos) << word;
  ASSERT_EQ(Run({"set", "--help"}), EX_OK);
  for (const char* word : {"touch-mode", "right-click", "delay", "mirror-x", "mirror-y", "swap"})
    EXPECT_NE(out().find(word), std::string::npos) << word;
  ASSERT_EQ(Run({"set", "right-click", "--help"}), EX_OK);
  EXPECT_NE(out().find("--delay"), std::string::npos);
  EXPECT_EQ(err(), "");
}

TEST_F(Tactoractl, WithoutAControllerItSaysHowToGetAccessOrTryTheDemo) {
  controller->Unplug();
  EXPECT_EQ(Run({"set", "swap", "on"}), EX_UNAVAILABLE);
  EXPECT_NE(err().find("no controller found"), std::string::npos) << err();
  EXPECT_NE(err().find("udev rule"), std::string::npos) << err();
  EXPECT_NE(err().find("plugdev"), std::string::npos) << err();
  EXPECT_NE(err().find("--demo"), std::string::npos) << err();
}

TEST_F(Tactoractl, ATransferFailureIsTheLinksMessageWithTheSystemsReasonAndTheStepThatFailed) {
  // The fault is tied to one command byte, so the swap step meets it and other requests would go
  // through. It strikes the reading of the reply, not the write, which is why the message begins
  // with the reply.
  controller->InjectFault(CMD_SET_SWAP_XY, {FaultKind::ReadError, {}, std::errc::protocol_error});
  EXPECT_EQ(Run({"set", "swap", "on"}), EX_IOERR);
  // The C runtime's own text: "Protocol error" with glibc.
  EXPECT_NE(err().find("tactoractl: reading the reply: " +
                       std::make_error_code(std::errc::protocol_error).message() +
                       "\n"
                       "tactoractl: Can't read from the device. \"DEVICE_TRANSFER_FAILED\"\n"),
            std::string::npos)
      << err();
  EXPECT_NE(err().find("did not answer the axis swap (command 0x58) as it should, and nothing was saved"),
            std::string::npos)
      << err();
}

// The controller took the request and its answer went missing: it holds the new setting until it
// restarts or anyone saves, and tactoractl says so, with what the controller now reports.
TEST(TactoractlTruth, AStepWithoutAnswerMayHaveBeenTakenAndTheControllerIsAskedWhatItNowHolds) {
  // Needs a controller of its own, and so a plain TEST. The fixture's controller answers a query
  // with the saved setting, which the recover tests rely on; here the query has to show the
  // working setting, or a swap that was taken but never saved would not appear.
  ControllerDescription working = WithOutputReportLength(THIRTY_THREE_BYTES);
  working.queryReports = QueryReports::WorkingSetting;
  LinkFixture link(working);
  link.backend.Add(SimInterface::For(link.controller));
  // The timeout loses the answer, not the request: the simulated controller has already applied
  // the swap when the command gives up waiting. That is the case in which a plain "it failed"
  // would mislead the user.
  link.controller->InjectFault(CMD_SET_SWAP_XY, {FaultKind::ReadTimeout});
  std::istringstream in;
  std::ostringstream out, err;
  const CliEnvironment environment{in, out, err, link.clock,
                                   [&link] { return std::make_unique<BorrowedBackend>(link.backend); }};
  EXPECT_EQ(RunTactoractl({"tactoractl", "set", "swap", "on"}, environment), EX_IOERR);
  EXPECT_NE(err.str().find("It may have taken the step all the same: if so, it lasts until the controller "
                           "restarts, and the next save, by this or any other program, keeps it."),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("tactoractl: the controller now reports:\n  Swap X Y: on (asked: on)\n"),
            std::string::npos)
      << err.str();
  // The save was never sent, so the step reached the working setting and not the stored one. This
  // is what the message means by lasting until the controller restarts.
  EXPECT_EQ(link.controller->saved().swapXY, 0);
}

TEST_F(Tactoractl, AControllerAnotherProgramKeepsIsATemporaryFailureAndNothingIsSent) {
  // The pair stands for taking the lock and letting it go. Taking it answers "try again" however
  // long the caller is ready to wait, as if the other program never finished.
  controller->SetSharedLock({[](std::chrono::milliseconds) {
                               return std::make_error_code(std::errc::resource_unavailable_try_again);
                             },
                             [] {}});
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"set", "swap", "on"}, {"info"}, {"backup", "-"}, {"reset"}}) {
    EXPECT_EQ(Run(command), EX_TEMPFAIL) << command[0];
    // After, for a command that only reads, the line that names the controller it chose.
    const std::string busy = "tactoractl: the controller is busy: another program is using it\n";
    // Compares the end of standard error with the busy line. The std::min keeps the start position
    // from wrapping round when less was printed than expected; the comparison then fails with the
    // text shown instead of substr throwing.
    EXPECT_EQ(err().substr(err().size() - std::min(err().size(), busy.size())), busy) << command[0];
    EXPECT_EQ(err().find("Can't"), std::string::npos) << err();
    EXPECT_EQ(out(), "") << command[0];
  }
  EXPECT_EQ(Frames(), std::vector<std::string>{});
}

TEST_F(Tactoractl, AnUnconfirmedSaveFails) {
  // The touch-mode step is answered as usual and the save's echo alone is left out. The command
  // cannot know whether the setting was stored, so it must end in failure and must not print its
  // "(saved)" line.
  controller->InjectFault(CMD_SAVE_PARAMETERS, {FaultKind::NoEcho});
  EXPECT_EQ(Run({"set", "touch-mode", "auto"}), EX_IOERR);
  EXPECT_NE(err().find("did not confirm saving it"), std::string::npos) << err();
  EXPECT_EQ(out(), "") << "nothing is confirmed that was not saved";
}

// The backup that the fixture's controller gives, or what info --json prints, as JSON to change.
class Restore : public Tactoractl {
 protected:
  Json Backup() { return Printed({"backup", "-"}); }
  Json Info() { return Printed({"info", "--json"}); }

 private:
  // Runs a command that reads and then forgets its query, so that a later Frames() begins with
  // what restore sends. It checks with EXPECT because an ASSERT returns without a value, which a
  // function that returns Json cannot do.
  Json Printed(const std::vector<std::string>& command) {
    EXPECT_EQ(Run(command), EX_OK) << err();
    controller->ClearFrames();
    return Json::parse(out());
  }
};

// info --json prints more than a backup holds; either restores to the same frames. A backup keeps
// to the words alone, so that a tactoractl from before the readable object restores it too.
TEST_F(Restore, WhatInfoPrintsRestoresAsTheBackupDoes) {
  // Code 51 lies between slider positions: it reads as delay 0, whose own code is 50. The saved
  // block compared at the end must hold 51 again, which shows that the reading in info's output is
  // checked but is not what gets sent.
  const ParameterBlock original = {2457, 0xFB50, 1, 1, 0x0800, 0xFFF0, 0, TOUCH_MODE_AUTO, 51};
  controller->SetParameters(original);
  const Json backup = Backup();
  const Json info = Info();
  EXPECT_FALSE(backup.contains("readable"));
  ASSERT_TRUE(info.contains("readable"));

  ASSERT_EQ(Run({"restore", "-"}, backup.dump()), EX_OK) << err();
  const std::vector<std::string> fromBackup = Frames();
  // Leaves the second restore's frames alone in the record. The two lists can be equal although
  // the first restore has already put the setting there, because restore sends its steps without
  // leaving out those that change nothing.
  controller->ClearFrames();
  ASSERT_EQ(Run({"restore", "-"}, info.dump()), EX_OK) << err();
  EXPECT_EQ(Frames(), fromBackup);
  EXPECT_EQ(EncodeParameterBlock(controller->saved()), EncodeParameterBlock(original));
}

TEST_F(Restore, ABackupPutBackLeavesTheParameterBlockAsItWas) {
  // Words that no panel control sends, within what the frames carry back.
  const ParameterBlock original = {2457, 0xFB50, 2, 1, 0x0800, 0xFFF0, 1, TOUCH_MODE_AUTO, 51};
  controller->SetParameters(original);
  const std::string backup = Backup().dump();
  for (const std::vector<std::string>& change : {std::vector<std::string>{"set", "swap", "off"},
                                                 {"set", "mirror-x", "on"},
                                                 {"set", "touch-mode", "mouse"},
                                                 {"set", "right-click", "off"},
                                                 {"reset"}})
    ASSERT_EQ(Run(change), EX_OK) << err();
  // Makes sure that there is something to put back. Without it, changes that happened to cancel
  // out would let a restore that does nothing pass.
  ASSERT_NE(EncodeParameterBlock(controller->saved()), EncodeParameterBlock(original));

  controller->ClearFrames();
  ASSERT_EQ(Run({"restore", "-"}, backup), EX_OK) << err();
  // Both blocks are compared because each can be right without the other: with the save left out,
  // current() alone would still match, and a setting stored but not in force would show in
  // current() alone.
  EXPECT_EQ(EncodeParameterBlock(controller->saved()), EncodeParameterBlock(original));
  EXPECT_EQ(EncodeParameterBlock(controller->current()), EncodeParameterBlock(original));
  // The query first: what it replaces is kept for undo.
  EXPECT_EQ(Frames(),
            (std::vector<std::string>{QUERY, "5A 37 00 02 00 00 00 93 /33", "5A 52 00 33 00 00 00 DF /33",
                                      "5A 58 00 01 00 00 00 B3 /33", "5A 53 09 99 FB 50 02 9C /33",
                                      "5A 73 08 00 FF F0 01 C5 /33", SAVE}));
}

TEST_F(Restore, RightClickOffGoesBackAsItsOwnCommand) {
  controller->SetParameters(RESTORABLE_OFF);
  const std::string backup = Backup().dump();
  // The controller already holds this setting, and still the steps go out, unlike with apply,
  // which sends what differs. Index 2 follows from the fixed order: the query, the touch mode,
  // then right click. Code 0 is not sent through 5A 52 but becomes the separate command 5A 72.
  ASSERT_EQ(Run({"restore", "-"}, backup), EX_OK) << err();
  ASSERT_GE(Frames().size(), 3u);
  EXPECT_EQ(Frames()[2], "5A 72 00 00 00 00 00 CC /33");
}

TEST_F(Restore, AStepThatFailsStopsItBeforeTheSaveAndIsNamed) {
  controller->SetParameters(RESTORABLE_ON);
  const std::string backup = Backup().dump();
  // Restore's order is touch mode, right click, swap, X, Y, save. With the fault on the swap, two
  // steps have already reached the working setting, and neither axis nor the save may follow.
  controller->InjectFault(CMD_SET_SWAP_XY, {FaultKind::ReadTimeout});
  EXPECT_EQ(Run({"restore", "-"}, backup), EX_IOERR);
  EXPECT_NE(err().find("Can't read from the device. \"DEVICE_TRANSFER_TIMEOUT\""), std::string::npos)
      << err();
  EXPECT_NE(err().find("the restore stopped at the axis swap (command 0x58), which the controller did not "
                       "answer as it\nshould; nothing was saved"),
            std::string::npos)
      << err();
  // The query of what it replaces, the three steps, then the query that asks what the controller now
  // holds; no save.
  ASSERT_EQ(Frames().size(), 5u);
  EXPECT_EQ(Frames()[4], QUERY);
  for (const std::string& frame : Frames()) EXPECT_NE(frame, SAVE);
}

TEST_F(Restore, ABackupThatCouldNotBePutBackSaysSo) {
  // A backup records what the controller holds, even where a restore could not send it: mirror 257
  // is written to the file and the run succeeds. The warning comes now, while the user can still
  // act on it, because restore accepts a mirror up to 255.
  controller->SetParameters(RIGHT_CLICK_ON);
  ASSERT_EQ(Run({"backup", "-"}), EX_OK);
  EXPECT_EQ(Json::parse(out()).at("x").at("mirror"), 257);
  EXPECT_NE(err().find("x.mirror: 257 is out of range"), std::string::npos) << err();
}

TEST_F(Restore, APathThatStartsWithASlashIsAFileOnEveryPlatform) {
  // Some command-line parsers take a leading slash for an option, as is the custom on Windows. The
  // status tells the two apart: a file that cannot be read gives EX_NOINPUT, an unknown option
  // EX_USAGE.
  EXPECT_EQ(Run({"restore", "/nonexistent-tactora/backup.json"}), EX_NOINPUT) << err();
  EXPECT_NE(err().find("/nonexistent-tactora/backup.json"), std::string::npos) << err();
}

TEST_F(Restore, ReadsAFileAndSaysWhenItCannot) {
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "tactoractl-restore.json";
  controller->SetParameters(RESTORABLE_ON);
  ASSERT_EQ(Run({"backup", file.string()}), EX_OK) << err();
  ASSERT_EQ(Run({"restore", file.string()}), EX_OK) << err();
  std::filesystem::remove(file);
  EXPECT_EQ(Run({"restore", file.string()}), EX_NOINPUT);
  EXPECT_NE(err().find("cannot read " + file.string()), std::string::npos) << err();
  EXPECT_EQ(Run({"restore", testing::TempDir()}), EX_NOINPUT);
  // By now `file` has been removed, so this path lies in a folder that does not exist. The output
  // cannot be created there, and backup has a status of its own for that.
  EXPECT_EQ(Run({"backup", (file / "in-a-file").string()}), EX_CANTCREAT);
}

// A folder of its own for each test: ctest runs them side by side.
std::filesystem::path TestFolder(const std::string& prefix) {
  // The slash of a parameterised test's name is replaced here for the same reason as in the
  // fixture. Unlike the history folder, this one is created, empty, and the caller has to remove
  // it.
  std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '-');
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / (prefix + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

#ifndef _WIN32
// Read back only by the tests of file-size limits and modes, which are POSIX's.
std::string Contents(const std::filesystem::path& file) {
  // Opened as binary so that the bytes are compared as they stand. A file that cannot be opened
  // comes back as empty text, not as an error, so the comparison that follows is what reports it.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
#endif

// The largest input read: 64 KiB.
constexpr std::size_t INPUT_LIMIT = 64 * 1024;

// A good backup padded with blanks to `size` bytes.
std::string PaddedTo(std::string document, std::size_t size) {
  // JSON allows blanks after the document, so the padded text still parses and its size is the one
  // thing that varies. resize() would also cut, so `size` has to be larger than the backup itself.
  document.resize(size, ' ');
  return document;
}

struct InputCase {
  const char* name;
  // Makes the input in `folder` from a good backup: the file to restore ("-": the returned text is
  // standard input instead).
  std::function<std::pair<std::string, std::string>(const std::filesystem::path& folder,
                                                    const std::string& backup)>
      make;
  int status;
  std::string said;
};

class Inputs : public Restore, public testing::WithParamInterface<InputCase> {
 protected:
  // The folder is made while the fixture is constructed, when the name of the running test is
  // already known, and goes away here even if a check has failed.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_ = TestFolder("tactoractl-input-");
};

TEST_P(Inputs, AreCheckedBeforeTheyAreReadOrAnythingIsSent) {
  // Backup() runs first and removes its own query from the record, so the frames looked at below
  // come from the restore alone. In a row that restores a file, standard input is left empty.
  const auto [file, standardInput] = GetParam().make(folder_, Backup().dump());
  EXPECT_EQ(Run({"restore", file}, standardInput), GetParam().status) << err();
  EXPECT_NE(err().find(GetParam().said), std::string::npos) << err();
  // An accepted input is really restored and does send frames, so the check for silence applies to
  // the refusals.
  if (GetParam().status != EX_OK) {
    EXPECT_EQ(Frames(), std::vector<std::string>{});
  }
}

// The temporary stream is destroyed at the end of its statement, which flushes and closes the
// file. The returned path therefore names a complete file by the time restore opens it.
std::pair<std::string, std::string> FileOf(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
  return {file.string(), ""};
}

// The size is tried on both sides of the limit, 65536 bytes accepted and 65537 refused, and for
// both sources. Standard input has no size that could be asked for in advance, so its limit has to
// hold while it is being read.
INSTANTIATE_TEST_SUITE_P(
    Cli, Inputs,
    testing::Values(
        InputCase{"AFileOfTheLargestSize",
                  [](const auto& folder, const auto& backup) {
                    return FileOf(folder / "backup.json", PaddedTo(backup, INPUT_LIMIT));
                  },
                  EX_OK, ""},
        InputCase{"AFileOneByteLarger",
                  [](const auto& folder, const auto& backup) {
                    return FileOf(folder / "backup.json", PaddedTo(backup, INPUT_LIMIT + 1));
                  },
                  EX_DATAERR, "backup.json: larger than 64 KiB"},
        InputCase{"StandardInputOfTheLargestSize",
                  [](const auto&, const auto& backup) {
                    return std::pair<std::string, std::string>("-", PaddedTo(backup, INPUT_LIMIT));
                  },
                  EX_OK, ""},
        InputCase{"StandardInputOneByteLarger",
                  [](const auto&, const auto& backup) {
                    return std::pair<std::string, std::string>("-", PaddedTo(backup, INPUT_LIMIT + 1));
                  },
                  EX_DATAERR, "standard input: larger than 64 KiB"},
        InputCase{"AFolder",
                  [](const auto& folder, const auto&) { return std::pair(folder.string(), std::string()); },
                  EX_NOINPUT, "is a directory, not a regular file"},
#ifndef _WIN32
        // Device nodes and FIFOs are POSIX's; Windows has neither in its file system.
        InputCase{
            "ADevice",
            [](const auto&, const auto&) { return std::pair<std::string, std::string>("/dev/null", ""); },
            EX_NOINPUT, "cannot read /dev/null: it is a character device, not a regular file"},
        // No writer: opened as it stands, it would wait for one for ever.
        InputCase{"AFifo",
                  [](const auto& folder, const auto&) {
                    const std::filesystem::path fifo = folder / "fifo";
                    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
                    return std::pair(fifo.string(), std::string());
                  },
                  EX_NOINPUT, "it is a FIFO, not a regular file"},
#endif
        InputCase{"AMissingFile",
                  [](const auto& folder, const auto&) {
                    return std::pair((folder / "missing.json").string(), std::string());
                  },
                  EX_NOINPUT, "missing.json: No such file or directory"}),
    CaseName());

#ifndef _WIN32
// File-size limits and file modes are POSIX's.
TEST_F(Restore, ABackupThatCannotBeWrittenLeavesTheEarlierOneWhole) {
  const std::filesystem::path folder = TestFolder("tactoractl-backup-");
  const std::filesystem::path file = folder / "panel.json";
  std::ofstream(file) << "the earlier backup";
  // A file-size limit smaller than the backup: the write fails part-way.
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  // The soft limit alone is lowered. A process may raise it again as far as the hard limit without
  // privileges, and the call after the run depends on that. A write past the limit also raises
  // SIGXFSZ, which by default ends the process, so the "File too large" error is seen only where
  // that signal is ignored or handled.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The limit holds for the whole test process, including its own log if that goes to a file. The
  // status is therefore kept, and the limit lifted, before anything is checked or printed.
  const int status = Run({"backup", file.string()});
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);

  EXPECT_EQ(status, EX_CANTCREAT);
  EXPECT_NE(err().find("cannot write " + file.string() + ": File too large"), std::string::npos) << err();
  // The earlier text must be there in full, not merely some file: a backup written straight over
  // it would have been cut to its first 16 bytes.
  EXPECT_EQ(Contents(file), "the earlier backup");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "a temporary file stayed";
  std::filesystem::remove_all(folder);
}

TEST_F(Restore, ABackupKeepsTheModeOfTheFileItReplaces) {
  const std::filesystem::path folder = TestFolder("tactoractl-backup-");
  const std::filesystem::path file = folder / "panel.json";
  std::ofstream(file) << "the earlier backup";
  // Under the usual umask of 022 a new file gets 0644. A backup that put a new file in the old
  // one's place without carrying the mode over would make a file that was closed to other users
  // readable by them.
  std::filesystem::permissions(file, std::filesystem::perms(0640));
  ASSERT_EQ(Run({"backup", file.string()}), EX_OK) << err();
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(Json::parse(Contents(file)).at("format"), "tactora-settings/1");
  std::filesystem::remove_all(folder);
}
#endif

// Standard output on a full disk, or any other output that refuses what it is given.
class RefusingBuffer final : public std::streambuf {
 protected:
  // No put area is ever set up, so single characters arrive here and longer text in xsputn, while
  // a flush arrives in sync. With all three failing, the stream goes bad whichever way a command
  // writes, even if it notices no sooner than at its last flush.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
  int sync() override { return -1; }
};

struct OutputCase {
  const char* name;
  std::vector<std::string> arguments;
};

class UnwritableOutput : public Tactoractl, public testing::WithParamInterface<OutputCase> {};

// Help and version are held to the same rule as info and backup: text that was not delivered is a
// failure, even though no controller was involved.
TEST_P(UnwritableOutput, FailsWithTheIoStatusAndSaysSo) {
  RefusingBuffer refusing;
  std::ostream full(&refusing);
  std::vector<std::string> arguments = GetParam().arguments;
  arguments.insert(arguments.begin(), "tactoractl");
  // Run always gives the command out_, so the environment is put together here with the refusing
  // stream in its place. Messages still go to err_, which err() reads.
  const CliEnvironment environment{
      in_, full, err_, clock,         [this] { return std::make_unique<BorrowedBackend>(backend); },
      {},  {},   {},   historyFolder_};
  EXPECT_EQ(RunTactoractl(arguments, environment), EX_IOERR);
  EXPECT_NE(err().find("tactoractl: standard output cannot be written"), std::string::npos) << err();
}

INSTANTIATE_TEST_SUITE_P(Cli, UnwritableOutput,
                         testing::Values(OutputCase{"Info", {"info"}},
                                         OutputCase{"InfoAsJson", {"info", "--json"}},
                                         OutputCase{"List", {"list"}}, OutputCase{"Backup", {"backup", "-"}},
                                         OutputCase{"Help", {"--help"}},
                                         OutputCase{"Version", {"--version"}}),
                         CaseName());

struct BadFileCase {
  const char* name;
  std::function<std::string(Json)> spoil;  // from a good backup to the file
  std::string said;                        // what the message says
};

class BadFiles : public Restore, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFiles, AreRefusedBeforeAnythingIsSent) {
  // The fixture's controller starts with words that restore accepts, so a file fails for the one
  // thing its row spoils. The rows made with Edit count on two of these words: touch_mode 1 and
  // swap_xy 0.
  const std::string file = GetParam().spoil(Backup());
  EXPECT_EQ(Run({"restore", "-"}, file), EX_DATAERR);
  EXPECT_NE(err().find("tactoractl: standard input: " + GetParam().said), std::string::npos) << err();
  EXPECT_NE(err().find("Nothing was sent"), std::string::npos) << err();
  EXPECT_EQ(Frames(), std::vector<std::string>{});
}

// Returns a function because the rows are set up when the tests are registered, before there is a
// backup to spoil. The field need not exist: assigning through a JSON pointer adds it, which is
// how the rows with unknown fields are made.
std::function<std::string(Json)> Set(const Json::json_pointer& field, Json value) {
  return [field, value](Json document) { return (document[field] = value, document.dump()); };
}

std::function<std::string(Json)> Remove(const std::string& parent, const std::string& key) {
  // Both arms of the conditional below are lvalues, so erase works on the document itself and not
  // on a copy. An empty `parent` stands for the top level.
  return [parent, key](Json document) {
    (parent.empty() ? document : document[parent]).erase(key);
    return document.dump();
  };
}

std::function<std::string(Json)> Text(std::string text) {
  return [text](Json) { return text; };
}

// The document as written, with the first `from` made `to`: what a hand-edited file looks like.
std::function<std::string(Json)> Edit(std::string from, std::string to) {
  // Works on text because a Json value cannot hold the inputs wanted here: it has no room for the
  // same key twice, nor for a number like 1e400. Only the first match is changed, and x comes
  // before y, so doubling "scale" is reported as x.scale.
  return [from, to](Json document) {
    // dump() without an indent writes no blanks after the colons, so the patterns are spelled like
    // "swap_xy":0. The indented text that the command prints would not match them.
    std::string text = document.dump();
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
}

// 1e400 lies beyond the largest double, about 1.8e308, so the parser gives up before any field is
// looked at and the message names no field. In AxisGivenTwice the second x is an empty object, yet
// the complaint is the repeated key and not the scale it lacks: repeats are caught first.
INSTANTIATE_TEST_SUITE_P(
    Cli, BadFiles,
    testing::Values(
        BadFileCase{"Empty", Text(""), "empty"}, BadFileCase{"OnlyBlanks", Text(" \n"), "empty"},
        BadFileCase{"NotJson", Text("{\"format\": "), "not JSON: "},
        BadFileCase{"NotAnObject", Text("[1, 2]"), "not a JSON object"},
        BadFileCase{"WrongFormat", Set("/format"_json_pointer, "tactora-settings/2"),
                    "format: must be \"tactora-settings/1\""},
        BadFileCase{"NoFormat", Remove("", "format"), "format: missing"},
        BadFileCase{"NoSerial", Remove("", "serial"), "serial: missing"},
        BadFileCase{"SerialNotText", Set("/serial"_json_pointer, 123), "serial: must be text, not 123"},
        BadFileCase{"NoTouchMode", Remove("", "touch_mode"), "touch_mode: missing"},
        BadFileCase{"NoXScale", Remove("x", "scale"), "x.scale: missing"},
        BadFileCase{"NoY", Remove("", "y"), "y: missing"},
        BadFileCase{"AxisNotAnObject", Set("/x"_json_pointer, 5), "x: must be an object, not 5"},
        BadFileCase{"TouchModeAsText", Set("/touch_mode"_json_pointer, "1"),
                    "touch_mode: must be a whole number from 0 to 255, not a string"},
        BadFileCase{"SwapAsBoolean", Set("/swap_xy"_json_pointer, true),
                    "swap_xy: must be a whole number from 0 to 255, not a boolean"},
        BadFileCase{"CodeAsFraction", Set("/right_click_code"_json_pointer, 1.5),
                    "right_click_code: must be a whole number from 0 to 255, not 1.5"},
        BadFileCase{"NegativeOffset", Set("/x/offset"_json_pointer, -1),
                    "x.offset: -1 is out of range: it must be a whole number from 0 to 65535"},
        BadFileCase{"ScaleBeyond16Bits", Set("/y/scale"_json_pointer, 65536),
                    "y.scale: 65536 is out of range"},
        // A mirror word of 0x0100 is read whole, but the frame carries one byte.
        BadFileCase{"MirrorBeyondAByte", Set("/x/mirror"_json_pointer, 256),
                    "x.mirror: 256 is out of range: it must be a whole number from 0 to 255"},
        BadFileCase{"CodeBeyondAByte", Set("/right_click_code"_json_pointer, 300),
                    "right_click_code: 300 is out of range"},
        BadFileCase{"TouchModeBeyondAByte", Set("/touch_mode"_json_pointer, 256),
                    "touch_mode: 256 is out of range"},
        BadFileCase{"UnknownField", Set("/delay"_json_pointer, 30),
                    "delay: not a field of tactora-settings/1"},
        BadFileCase{"UnknownAxisField", Set("/y/rotation"_json_pointer, 0), "y.rotation: not a field"},
        // A JSON reader keeps one of the two, and which is its own choice: neither is restored.
        BadFileCase{"KeyGivenTwice", Edit("\"swap_xy\":", "\"swap_xy\":1,\"swap_xy\":"),
                    "swap_xy: given twice"},
        BadFileCase{"AxisKeyGivenTwice", Edit("\"scale\":", "\"scale\":7,\"scale\":"),
                    "x.scale: given twice"},
        BadFileCase{"AxisGivenTwice", Edit("\"y\":", "\"x\":{},\"y\":"), "x: given twice"},
        BadFileCase{"NumberBeyondADouble", Edit("\"touch_mode\":1", "\"touch_mode\":1e400"),
                    "cannot be read as JSON: number overflow"},
        BadFileCase{"NegativeNumberBeyondADouble", Edit("\"swap_xy\":0", "\"swap_xy\":-1e400"),
                    "cannot be read as JSON: number overflow"}),
    CaseName());

class BadReadables : public Restore, public testing::WithParamInterface<BadFileCase> {};

// Only the words are sent: a reading edited in the hope of a change is refused, not ignored.
TEST_P(BadReadables, AreRefusedBeforeAnythingIsSent) {
  // The expected messages quote what this block reads as: delay 30 from code 110, and swap off
  // from word 0. Another block here would change the texts in the table below.
  controller->SetParameters(RESTORABLE_ON);
  // Starts from what info prints, not from a backup, since a backup has no readable object to
  // edit.
  const std::string file = GetParam().spoil(Info());
  EXPECT_EQ(Run({"restore", "-"}, file), EX_DATAERR);
  EXPECT_NE(err().find("tactoractl: standard input: " + GetParam().said), std::string::npos) << err();
  EXPECT_EQ(Frames(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cli, BadReadables,
    testing::Values(
        BadFileCase{
            "SwitchEdited", Set("/readable/swap_xy"_json_pointer, true),
            "readable.swap_xy: true does not agree with the words, which read false. Restore puts back "
            "the words"},
        BadFileCase{"DelayEdited", Set("/readable/right_click_delay"_json_pointer, 40),
                    "readable.right_click_delay: 40 does not agree with the words, which read 30"},
        BadFileCase{"TouchModeEdited", Set("/readable/touch_mode"_json_pointer, "mouse"),
                    "readable.touch_mode: \"mouse\" does not agree"},
        BadFileCase{"ReadingMissing", Remove("readable", "mirror_x"), "readable.mirror_x: missing"},
        BadFileCase{"UnknownReading", Set("/readable/rotation"_json_pointer, 0),
                    "readable.rotation: not a field of tactora-settings/1"},
        BadFileCase{"NotAnObject", Set("/readable"_json_pointer, 5), "readable: must be an object, not 5"}),
    CaseName());

class Demo : public Tactoractl {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs them side by side.
    directory_ =
        std::filesystem::path(testing::TempDir()) /
        ("tactoractl-demo-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    // Names the state file without creating it. A first run with --demo-state has to manage
    // without one and write it when it saves.
    state_ = (directory_ / "state.json").string();
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }
  // Reads the swap word through a new run with the given options. The value comes from what that
  // run loads, the state file or the demo's own start, and not from anything left in memory by the
  // run before.
  int Swap(const std::vector<std::string>& options) {
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"info", "--json"});
    EXPECT_EQ(Run(arguments), EX_OK) << err();
    return Json::parse(out()).at("swap_xy").get<int>();
  }

  std::filesystem::path directory_;
  std::string state_;
};

TEST_F(Demo, UsesTheDemoControllerNotTheMachines) {
  // With the fixture's controller gone, the answer below can only come from the demo's own, which
  // starts with right click on at delay 30.
  controller->Unplug();
  ASSERT_EQ(Run({"--demo", "info"}), EX_OK) << err();
  EXPECT_NE(out().find("Right click:    on, delay 30"), std::string::npos) << out();
}

// In demo mode info reports the demo's desktop, as Tactora's demo mode has it: where
// --demo-mapping puts the touches, or the primary monitor of those a display shows.
TEST_F(Demo, InfoReportsTheDemoMappingAsTheDesktops) {
  controller->Unplug();
  // --demo-mapping switches demo mode on by itself, without --demo. No display answers at this
  // point, so the monitor's name is taken as given and need not be on any list.
  ASSERT_EQ(Run({"--demo-mapping", "RIGHT:90", "info"}), EX_OK) << err();
  EXPECT_NE(out().find("Mapped onto:    RIGHT turned 90\u00b0 (demo)"), std::string::npos) << out();

  ASSERT_EQ(Run({"--demo", "info"}), EX_OK) << err();
  EXPECT_EQ(out().find("Mapped onto:"), std::string::npos) << "no display, no mapping given: " << out();

  // Now a display answers. The primary monitor is deliberately the second of the two, so a default
  // that simply took the first would report LEFT and fail.
  monitors_ = [] {
    return std::optional<std::vector<Monitor>>(
        {{"LEFT", 0, 0, 1920, 1080, 0, false}, {"RIGHT", 1920, 0, 1280, 1024, 0, true}});
  };
  ASSERT_EQ(Run({"--demo", "info"}), EX_OK) << err();
  EXPECT_NE(out().find("Mapped onto:    RIGHT (demo)"), std::string::npos) << out();
  ASSERT_EQ(Run({"--demo-mapping", "desktop", "info", "--json"}), EX_OK) << err();
  EXPECT_NE(out().find("\"mapped_to\": \"desktop\""), std::string::npos) << out();
}

struct ScreenCase {
  std::string name;
  std::string mapping;
  std::string screen;
  std::string says;
};

class TouchScreenInInfo : public Demo, public testing::WithParamInterface<ScreenCase> {};

TEST_P(TouchScreenInInfo, SaysWhetherTheTouchesAreMappedOntoIt) {
  controller->Unplug();
  monitors_ = [] {
    return std::optional<std::vector<Monitor>>(
        {{"LEFT", 0, 0, 1920, 1080, 0, true}, {"RIGHT", 1920, 0, 1280, 1024, 0, false}});
  };
  ASSERT_EQ(Run({"--demo-mapping", GetParam().mapping, "--screen", GetParam().screen, "info"}), EX_OK)
      << err();
  EXPECT_NE(out().find("Touch screen:   " + GetParam().screen + ": " + GetParam().says), std::string::npos)
      << out();
  ASSERT_EQ(Run({"--demo-mapping", GetParam().mapping, "--screen", GetParam().screen, "info", "--json"}),
            EX_OK);
  // The JSON carries a yes or no alone, so "mapped elsewhere" and "no monitor of that name" both
  // come out as false there; the difference between them shows in the plain text.
  const bool onto = GetParam().says == "the touches are mapped onto it";
  EXPECT_NE(out().find(std::string("\"mapped_onto_it\": ") + (onto ? "true" : "false")), std::string::npos)
      << out();
}

// Mapping onto the whole desktop counts as elsewhere although RIGHT is part of it, because the
// touches are then spread over LEFT as well and do not match the one screen.
INSTANTIATE_TEST_SUITE_P(
    Demo, TouchScreenInInfo,
    testing::Values(ScreenCase{"mapped_onto_it", "RIGHT", "RIGHT", "the touches are mapped onto it"},
                    ScreenCase{"mapped_elsewhere", "LEFT", "RIGHT", "the touches are mapped elsewhere"},
                    ScreenCase{"whole_desktop", "desktop", "RIGHT", "the touches are mapped elsewhere"},
                    ScreenCase{"no_such_monitor", "RIGHT", "HDMI-9", "no monitor of that name"}),
    CaseName());

TEST_F(Demo, ADemoMappingRunsTheDemoControllerAndABadOneSaysWhatItTakes) {
  controller->Unplug();
  ASSERT_EQ(Run({"--demo-mapping", "RIGHT:270", "info"}), EX_OK) << err();
  EXPECT_NE(out().find("Right click:    on, delay 30"), std::string::npos) << out();

  EXPECT_EQ(Run({"--demo-mapping", "RIGHT:45", "info"}), EX_USAGE);
  EXPECT_NE(err().find("--demo-mapping"), std::string::npos) << err();
  EXPECT_NE(err().find("'desktop'"), std::string::npos) << err();
  EXPECT_NE(err().find("0, 90, 180 or 270"), std::string::npos) << err();
}

TEST_F(Demo, AStateFileKeepsWhatWasSavedForTheNextRun) {
  ASSERT_EQ(Run({"--demo-state", state_, "set", "swap", "on"}), EX_OK) << err();
  // Two readings after one save: 1 through the state file, then 0 from a plain --demo run. The
  // saved swap lives in the file named and does not leak into other demo runs.
  EXPECT_EQ(Swap({"--demo-state", state_}), 1);
  EXPECT_EQ(Swap({"--demo"}), 0);
}

TEST_F(Demo, AStateFileThatCannotServeIsNamed) {
  // The format line is right but no setting follows it. The demo does not fill the gap with
  // defaults, for the next save would then write those over a file that may have held something
  // else.
  std::ofstream(state_) << "{\"format\": \"tactora-demo-state/1\"}";
  EXPECT_EQ(Run({"--demo-state", state_, "info"}), EX_DATAERR);
  EXPECT_NE(err().find("\"" + state_ + "\""), std::string::npos) << err();
  EXPECT_EQ(out(), "");

  const std::string folder = directory_.string();
  EXPECT_EQ(Run({"--demo-state", folder, "info"}), EX_NOINPUT);
  EXPECT_NE(err().find("\"" + folder + "\""), std::string::npos) << err();
}

TEST_F(Demo, ASaveTheStateFileCannotKeepFails) {
  // Loading a state file that does not exist yet is no error, so the run gets as far as its save
  // and there meets the folder that is not there. The status is the one a real controller's
  // unconfirmed save gives.
  const std::string unwritable = (directory_ / "missing" / "state.json").string();
  EXPECT_EQ(Run({"--demo-state", unwritable, "set", "swap", "on"}), EX_IOERR);
  EXPECT_NE(err().find("\"" + unwritable + "\" cannot be written"), std::string::npos) << err();
}

TEST_F(Tactoractl, TheTraceShowsEveryFrameBothWays) {
  ASSERT_EQ(Run({"--trace", "set", "swap", "on"}), EX_OK) << err();
  std::istringstream lines(err());
  std::vector<std::string> trace;
  // 26 characters hold the direction mark and a blank, then eight bytes at three characters each:
  // 2 + 8 x 3. What pads the report after that is ignored. The save goes out as eight bytes alone,
  // so its line ends after 25 characters, without the last blank.
  for (std::string line; std::getline(lines, line);) trace.push_back(line.substr(0, 26));
  EXPECT_EQ(trace, (std::vector<std::string>{"> 5A 58 00 01 00 00 00 B3 ", "< A5 58 00 00 00 00 00 00 ",
                                             "> 5A 70 00 00 00 00 00 CA", "< A5 70 00 00 00 00 00 00 "}));
}

}  // namespace

namespace {

// The fixture's controller (sim:0, serial TC-4070-000123) among a mouse, a second controller at
// /dev/hidraw7 and, with refused(), a third that this user may not open.
class Choosing : public Tactoractl {
 protected:
  // The order of adding is the order in which list prints the interfaces and in which a reading
  // command takes the first controller. The decoy stands between the two controllers as sim:1, so
  // a command that took the second interface for the second controller would be caught.
  Choosing() {
    ControllerDescription second = WithOutputReportLength(THIRTY_THREE_BYTES);
    second.serial = u"TC-4070-000777";
    other = std::make_shared<SimController>(std::move(second), clock);
    backend.Add(SimInterface::Decoy(0x046D, 0xC52B));
    backend.Add(SimInterface::For(other, "/dev/hidraw7"));
  }
  // `serial` may be nullopt, for a device that has no such string, or empty text; messages call
  // both "no serial number". The controller is returned so that a test can look at the frames it
  // received.
  std::shared_ptr<SimController> AddController(const std::string& path,
                                               std::optional<std::u16string> serial) {
    ControllerDescription description = WithOutputReportLength(THIRTY_THREE_BYTES);
    description.serial = std::move(serial);
    auto added = std::make_shared<SimController>(std::move(description), clock);
    backend.Add(SimInterface::For(added, path));
    return added;
  }
  // Enumeration still gives this interface's path and ids, but opening it fails, so its usage and
  // serial number stay unknown to the commands. No handle to its controller is kept, as no frame
  // can reach it.
  void AddRefusedController() {
    SimInterface refused = SimInterface::For(
        std::make_shared<SimController>(WithOutputReportLength(THIRTY_THREE_BYTES), clock), "/dev/hidraw9");
    refused.openError = std::make_error_code(std::errc::permission_denied);
    backend.Add(std::move(refused));
  }

  std::shared_ptr<SimController> other;
};

// One interface that cannot be opened does not make list fail while a controller is there. Its
// usage column is a dash because the usage is learned only by opening the node.
TEST_F(Choosing, ListNamesEveryInterfaceAndWhatDiscoveryMadeOfIt) {
  AddRefusedController();
  ASSERT_EQ(Run({"list"}), EX_OK) << err();
  EXPECT_EQ(
      out(),
      "sim:0            1209:7a01  00ff:0001  controller, serial TC-4070-000123\n"
      "sim:1            046d:c52b  0001:0002  other device\n"
      "/dev/hidraw7     1209:7a01  00ff:0001  controller, serial TC-4070-000777\n"
      "/dev/hidraw9     1209:7a01  -          not openable (Permission denied: this user may not open the "
      "controller; install the udev rule (see PERMISSIONS in man tactoractl))\n");
  EXPECT_EQ(err(), "");
  // Listing sends nothing to any controller.
  EXPECT_TRUE(controller->frames().empty());
}

TEST_F(Choosing, ListAsJsonHasTheNumbersAndTheReason) {
  AddRefusedController();
  ASSERT_EQ(Run({"list", "--json"}), EX_OK) << err();
  const Json list = Json::parse(out());
  // Asserted, not merely expected: indexing a const Json array beyond its end is undefined, and
  // the lines below use up to index 3.
  ASSERT_EQ(list.size(), 4u);
  // The ids as the lines write them.
  EXPECT_EQ(list[0], Json::parse(R"({"path": "sim:0", "vendor_id": "1209", "product_id": "7a01",
                                     "usage_page": "00ff", "usage": "0001", "verdict": "controller",
                                     "serial": "TC-4070-000123"})"));
  EXPECT_EQ(list[1], Json::parse(R"({"path": "sim:1", "vendor_id": "046d", "product_id": "c52b",
                                     "usage_page": "0001", "usage": "0002", "verdict": "other device"})"));
  EXPECT_EQ(list[2].at("serial"), "TC-4070-000777");
  EXPECT_EQ(list[3]["vendor_id"], "1209");
  // null and absent mean different things. The usage is a field of every interface and is unknown
  // here, hence null; the serial key is for interfaces known to be controllers, and for one of
  // those without a number it is present and null.
  EXPECT_EQ(list[3]["usage_page"], nullptr);
  EXPECT_FALSE(list[3].contains("serial")) << "unopened: not known to be a controller";
  EXPECT_EQ(list[3]["verdict"], "not openable");
  // rfind with position 0 asks whether the reason begins with this text. What follows is advice,
  // which depends on what an inspection of the node finds.
  EXPECT_EQ(list[3]["reason"].get<std::string>().rfind("Permission denied: this user may not open", 0), 0u);
}

TEST_F(Choosing, ListWithoutAControllerSaysWhyAndFails) {
  controller->Unplug();
  other->Unplug();
  AddRefusedController();
  EXPECT_EQ(Run({"list"}), EX_UNAVAILABLE);
  // The interfaces are listed even though the status says failure: they show the user which node
  // was refused.
  EXPECT_NE(out().find("/dev/hidraw9"), std::string::npos) << out();
  EXPECT_NE(err().find("a controller is attached, but this user may not open its hidraw node /dev/hidraw9"),
            std::string::npos)
      << err();
}

struct ChoiceCase {
  std::string name;
  std::vector<std::string> choice;
  bool firstAnswers;  // the fixture's own controller, rather than the one at /dev/hidraw7
};

class ChoosingBy : public Choosing, public testing::WithParamInterface<ChoiceCase> {};

// Only the chosen controller is asked anything.
TEST_P(ChoosingBy, TalksToTheChosenControllerOnly) {
  std::vector<std::string> arguments = GetParam().choice;
  arguments.push_back("info");
  ASSERT_EQ(Run(arguments), EX_OK) << err();
  const bool first = GetParam().firstAnswers;
  // info sends one frame, the query, so the counts 1 and 0 show who was asked. Looking through the
  // interfaces, and reading serial numbers to find the right one, must add no frames on either
  // side.
  EXPECT_EQ(controller->frames().size(), first ? 1u : 0u);
  EXPECT_EQ(other->frames().size(), first ? 0u : 1u);
  EXPECT_NE(out().find(first ? "TC-4070-000123" : "TC-4070-000777"), std::string::npos) << out();
}

// With no choice given, info reads the first controller even though two are attached. A command
// that changes something is refused in the same situation, as the ChangesWithSeveral tests show.
INSTANTIATE_TEST_SUITE_P(
    Cli, ChoosingBy,
    testing::Values(ChoiceCase{"Default", {}, true},
                    ChoiceCase{"BySerial", {"--serial", "TC-4070-000777"}, false},
                    ChoiceCase{"ByNode", {"--device", "/dev/hidraw7"}, false},
                    ChoiceCase{
                        "BySerialAndNode", {"--serial", "TC-4070-000777", "--device", "/dev/hidraw7"}, false},
                    ChoiceCase{"FirstBySerial", {"--serial", "TC-4070-000123"}, true}),
    CaseName());

struct MissCase {
  std::string name;
  std::vector<std::string> arguments;
  int status;
  std::string says;
};

class ChoosingNothing : public Choosing, public testing::WithParamInterface<MissCase> {};

TEST_P(ChoosingNothing, SaysWhatWasNotThereAndSendsNothing) {
  // A refused controller is present in each row, and the message has to judge whether it could be
  // the one meant. For an unknown serial number it could, since a node that was not opened has not
  // told its number; for a path that names something else it could not, and is left out.
  AddRefusedController();
  EXPECT_EQ(Run(GetParam().arguments), GetParam().status);
  EXPECT_NE(err().find(GetParam().says), std::string::npos) << err();
  EXPECT_TRUE(controller->frames().empty());
  EXPECT_TRUE(other->frames().empty());
}

// In SerialAndNodeDisagree both the serial number and the node exist, but on different
// controllers. The two options have to hold together; neither wins over the other. RefusedNode
// names a path that is there, so the reason given is access and not absence.
INSTANTIATE_TEST_SUITE_P(
    Cli, ChoosingNothing,
    testing::Values(
        MissCase{"UnknownSerial",
                 {"--serial", "NOPE", "set", "swap", "on"},
                 EX_UNAVAILABLE,
                 "no controller with serial number NOPE that this user may open. Another controller is "
                 "attached\nthat may be the one, at /dev/hidraw9:\ninstall the udev rule"},
#ifndef _WIN32
        // A file that is there but no node; Windows has no /dev/null in its file system.
        MissCase{
            "UnknownNode", {"--device", "/dev/null", "info"}, EX_UNAVAILABLE, "no controller at /dev/null."},
#endif
        MissCase{"NodeThatIsNoFile",
                 {"--device", "/nonexistent-tactora/hidraw3", "set", "swap", "on"},
                 EX_UNAVAILABLE,
                 "no controller at /nonexistent-tactora/hidraw3: there is no such file."},
        MissCase{
            "NodeNotAController", {"--device", "sim:1", "info"}, EX_UNAVAILABLE, "no controller at sim:1."},
        MissCase{"SerialAndNodeDisagree",
                 {"--serial", "TC-4070-000123", "--device", "/dev/hidraw7", "info"},
                 EX_UNAVAILABLE,
                 "no controller with serial number TC-4070-000123 at /dev/hidraw7."},
        MissCase{"RefusedNode",
                 {"--device", "/dev/hidraw9", "info"},
                 EX_UNAVAILABLE,
                 "this user may not open /dev/hidraw9:\ninstall the udev rule"},
        MissCase{"EmptySerial", {"--serial", "", "info"}, EX_USAGE, "--serial"}),
    CaseName());

TEST_F(Choosing, AControllerThisUserMayNotOpenIsNamedAsSuch) {
  controller->Unplug();
  other->Unplug();
  AddRefusedController();
  EXPECT_EQ(Run({"info"}), EX_UNAVAILABLE);
  EXPECT_NE(
      err().find("a controller is attached, but this user may not open its hidraw node /dev/hidraw9:\n"
                 "install the udev rule and, when logged in over SSH, be a member of the plugdev group\n"
                 "(man tactoractl, under PERMISSIONS, says how)."),
      std::string::npos)
      << err();
}

struct RefusedCase {
  const char* name;
  std::vector<std::string> arguments;
};

class RefusedNode : public Choosing, public testing::WithParamInterface<RefusedCase> {
 protected:
  // Unplugging the two controllers that open leaves the refused one as the only candidate, so each
  // row of the table ends at the same node by its own route.
  RefusedNode() {
    controller->Unplug();
    other->Unplug();
    AddRefusedController();
  }
};

// Every way a command meets the refused node, the node is looked at and what it shows is said.
TEST_P(RefusedNode, IsDiagnosedWithTheFix) {
  std::vector<std::string> asked;
  // The node must be inspected once, under its own path. The advice that comes back then takes the
  // place of the general text, which is why the reference to the man page may no longer appear.
  inspectAccess_ = [&asked](const std::string& node) -> std::optional<std::string> {
    asked.push_back(node);
    return "/dev/hidraw9 is for the group plugdev, and this user is not a member. Add the user to it:\n"
           "  sudo usermod -aG plugdev \"$USER\"\n";
  };
  EXPECT_EQ(Run(GetParam().arguments), EX_UNAVAILABLE);
  EXPECT_EQ(asked, std::vector<std::string>{"/dev/hidraw9"});
  EXPECT_NE(err().find("/dev/hidraw9:\n/dev/hidraw9 is for the group plugdev"), std::string::npos) << err();
  EXPECT_NE(err().find("sudo usermod -aG plugdev \"$USER\"\n"), std::string::npos) << err();
  EXPECT_EQ(err().find("man tactoractl"), std::string::npos) << "the general fix as well:\n" << err();
}

INSTANTIATE_TEST_SUITE_P(Cli, RefusedNode,
                         testing::Values(RefusedCase{"FirstFound", {"info"}}, RefusedCase{"List", {"list"}},
                                         RefusedCase{"ByNode", {"--device", "/dev/hidraw9", "info"}},
                                         RefusedCase{"BySerial", {"--serial", "TC-4070-000123", "info"}}),
                         CaseName());

TEST_F(Choosing, ANodeThatShowsNoReasonGetsTheGeneralFix) {
  controller->Unplug();
  other->Unplug();
  AddRefusedController();
  // An inspector that is present but finds no cause has to lead to the same text as having none;
  // the message must not end with nothing after the colon.
  inspectAccess_ = [](const std::string&) { return std::nullopt; };
  EXPECT_EQ(Run({"info"}), EX_UNAVAILABLE);
  EXPECT_NE(err().find("(man tactoractl, under PERMISSIONS, says how)"), std::string::npos) << err();
}

}  // namespace

namespace {

// All controllers here can be opened, so their serial numbers are known and the number asked for
// is certainly not among them. The message can therefore send the user to the list, without the
// remark about a controller that may be the one.
TEST_F(Choosing, AnUnknownSerialSendsToListTheInterfaces) {
  EXPECT_EQ(Run({"--serial", "NOPE", "info"}), EX_UNAVAILABLE);
  EXPECT_EQ(err(),
            "tactoractl: no controller with serial number NOPE. Run tactoractl list to see the interfaces "
            "there are.\n");
}

}  // namespace

namespace {

// A backup of the fixture's controller as it starts, for a restore to send.
const char RESTORABLE_DOCUMENT[] =
    R"({"format": "tactora-settings/1", "serial": "", "touch_mode": 1, "right_click_code": 110,
        "swap_xy": 0, "x": {"scale": 2048, "offset": 0, "mirror": 0},
        "y": {"scale": 2048, "offset": 0, "mirror": 0}})";

struct ConfirmationCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string line;
  std::string input = "";  // standard input
};

class Confirmations : public Tactoractl, public testing::WithParamInterface<ConfirmationCase> {
 protected:
  // Held code 110 is what lets "right-click on" name delay 30 without having been given one.
  Confirmations() { controller->SetParameters(RIGHT_CLICK_ON); }
};

// Standard error has to stay empty, unlike with info, which names its controller there. An empty
// stream also shows that reset and restore could keep the setting they replaced, as they would
// warn otherwise.
TEST_P(Confirmations, SayInOneLineWhatWasSaved) {
  ASSERT_EQ(Run(GetParam().arguments, GetParam().input), EX_OK) << err();
  EXPECT_EQ(out(), GetParam().line + "\n");
  EXPECT_EQ(err(), "");
}

TEST_P(Confirmations, AreLeftOutWithQuiet) {
  std::vector<std::string> arguments = GetParam().arguments;
  arguments.push_back("--quiet");
  ASSERT_EQ(Run(arguments, GetParam().input), EX_OK) << err();
  EXPECT_EQ(out(), "");
  EXPECT_EQ(err(), "");
  // Without this, a --quiet that stayed quiet by doing nothing would pass.
  EXPECT_FALSE(Frames().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cli, Confirmations,
    testing::Values(
        ConfirmationCase{
            "TouchMode", {"set", "touch-mode", "touch-screen"}, "touch-mode: touch-screen (saved)"},
        ConfirmationCase{"RightClickOff", {"set", "right-click", "off"}, "right-click: off (saved)"},
        // The delay it kept is the one it names.
        ConfirmationCase{"RightClickOn", {"set", "right-click", "on"}, "right-click: on, delay 30 (saved)"},
        ConfirmationCase{"RightClickOnWithADelay",
                         {"set", "right-click", "on", "--delay", "0"},
                         "right-click: on, delay 0 (saved)"},
        ConfirmationCase{"Delay", {"set", "delay", "40"}, "right-click: on, delay 40 (saved)"},
        ConfirmationCase{"MirrorX", {"set", "mirror-x", "on"}, "mirror-x: on (saved)"},
        ConfirmationCase{"MirrorY", {"set", "mirror-y", "off"}, "mirror-y: off (saved)"},
        ConfirmationCase{"Swap", {"set", "swap", "on"}, "swap: on (saved)"},
        ConfirmationCase{
            "Reset", {"reset"}, "reset: both axes at scale 2048, offset 0, mirrors kept (saved)"},
        ConfirmationCase{"Restore",
                         {"restore", "-"},
                         "restore: the setting in standard input (saved)",
                         RESTORABLE_DOCUMENT}),
    CaseName());

// Both ways of asking must give the same text, for the program and for a single command. As
// elsewhere, the unplugged controller proves that none is needed.
TEST_F(Tactoractl, HelpIsWhatTheHelpOptionPrints) {
  controller->Unplug();
  ASSERT_EQ(Run({"--help"}), EX_OK);
  const std::string help = out();
  ASSERT_EQ(Run({"help"}), EX_OK);
  EXPECT_EQ(out(), help);
  ASSERT_EQ(Run({"set", "--help"}), EX_OK);
  const std::string setHelp = out();
  ASSERT_EQ(Run({"help", "set"}), EX_OK);
  EXPECT_EQ(out(), setHelp);
  EXPECT_EQ(err(), "");
  EXPECT_EQ(Run({"help", "calibrate"}), EX_USAGE);
  EXPECT_NE(err().find("no command calibrate"), std::string::npos) << err();
}

struct MissingCommandCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string said;
  std::vector<std::string> commands;  // that the message lists
};

// These names are checked for being listed, not for being the whole list: the program has further
// commands, such as apply, undo, history and recover.
const std::vector<std::string> COMMANDS = {"list", "info", "set", "reset", "backup", "restore", "help"};
const std::vector<std::string> SETTINGS = {"touch-mode", "right-click", "delay",
                                           "mirror-x",   "mirror-y",    "swap"};

class MissingCommands : public Tactoractl, public testing::WithParamInterface<MissingCommandCase> {};

TEST_P(MissingCommands, SayWhatWasWrongAndListTheCommands) {
  EXPECT_EQ(Run(GetParam().arguments), EX_USAGE);
  EXPECT_EQ(err().rfind("tactoractl: " + GetParam().said + " The commands are:\n", 0), 0u) << err();
  // Looks for each name at the start of an indented line and followed by a blank. That way "set"
  // is not found inside "reset", nor a command's name in the running text of the message.
  for (const std::string& command : GetParam().commands)
    EXPECT_NE(err().find("\n  " + command + " "), std::string::npos) << command << " is not listed:\n"
                                                                     << err();
  EXPECT_EQ(out(), "");
  EXPECT_TRUE(Frames().empty());
}

// In AfterOptions, TC-1 is the value of --serial and must not be taken for the command; the first
// word that belongs to no option is lst.
INSTANTIATE_TEST_SUITE_P(
    Cli, MissingCommands,
    testing::Values(
        MissingCommandCase{"Misspelt", {"infoo"}, "\"infoo\" is not a tactoractl command.", COMMANDS},
        MissingCommandCase{"AfterOptions",
                           {"--serial", "TC-1", "--demo", "lst"},
                           "\"lst\" is not a tactoractl command.",
                           COMMANDS},
        MissingCommandCase{"None", {}, "no command given.", COMMANDS},
        MissingCommandCase{"UnknownSetting",
                           {"set", "mirror", "on"},
                           "\"mirror\" is not a tactoractl set command.",
                           SETTINGS},
        MissingCommandCase{"NoSetting", {"set"}, "no command given after tactoractl set.", SETTINGS}),
    CaseName());

// The controller's unit of time for the delay is not known; what the number is, is.
TEST_F(Tactoractl, TheDelaysHelpSaysWhatItsNumberMeans) {
  for (const std::vector<std::string>& help :
       {std::vector<std::string>{"set", "delay", "--help"}, {"set", "right-click", "--help"}}) {
    ASSERT_EQ(Run(help), EX_OK);
    EXPECT_NE(out().find("a position on the panel's Delay Time slider"), std::string::npos) << out();
    // The formula must agree with the frames: position 30 gives 2 x 30 + 50 = 110, the 6E in the
    // row RightClickOnKeepsTheDelay.
    EXPECT_NE(out().find("2 x position + 50"), std::string::npos) << out();
  }
}

TEST_F(Choosing, ListSaysWhichControllerHasNoSerialNumber) {
  AddController("/dev/hidraw8", std::nullopt);
  ASSERT_EQ(Run({"list"}), EX_OK) << err();
  EXPECT_NE(out().find("\n/dev/hidraw8     1209:7a01  00ff:0001  controller, no serial number\n"),
            std::string::npos)
      << out();
  ASSERT_EQ(Run({"list", "--json"}), EX_OK) << err();
  const Json list = Json::parse(out());
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[3].at("serial"), nullptr) << "present, and null";
}

// The whole of standard error while the fixture's two controllers are attached. The decoy is not
// counted. The columns are padded to the longest path, so a change to either path moves the text
// of both lines.
const char TWO_CONTROLLERS[] =
    "tactoractl: 2 controllers are attached, and a change goes to one only: choose it with the\n"
    "option beside it, and run the command again. Nothing was sent.\n"
    "  sim:0         serial TC-4070-000123  --serial TC-4070-000123\n"
    "  /dev/hidraw7  serial TC-4070-000777  --serial TC-4070-000777\n";

struct ChangeCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string input = "";  // standard input
};

class ChangesWithSeveral : public Choosing, public testing::WithParamInterface<ChangeCase> {};

// A change that went to the wrong panel is not undone by running it again on the right one.
TEST_P(ChangesWithSeveral, AreNotGuessed) {
  // The refusal comes before any traffic, including the query with which a delay, a mirror or a
  // reset would otherwise begin. It counts as a usage error because the command line is what lacks
  // the choice.
  EXPECT_EQ(Run(GetParam().arguments, GetParam().input), EX_USAGE);
  EXPECT_EQ(err(), TWO_CONTROLLERS);
  EXPECT_EQ(out(), "");
  EXPECT_TRUE(controller->frames().empty());
  EXPECT_TRUE(other->frames().empty());
}

INSTANTIATE_TEST_SUITE_P(Cli, ChangesWithSeveral,
                         testing::Values(ChangeCase{"Swap", {"set", "swap", "on"}},
                                         ChangeCase{"TouchMode", {"set", "touch-mode", "auto"}},
                                         ChangeCase{"RightClick", {"set", "right-click", "on"}},
                                         ChangeCase{"Delay", {"set", "delay", "40"}},
                                         ChangeCase{"Mirror", {"set", "mirror-y", "on"}},
                                         ChangeCase{"Reset", {"reset"}},
                                         ChangeCase{"Restore", {"restore", "-"}, RESTORABLE_DOCUMENT}),
                         CaseName());

class ChangesChosen : public Choosing, public testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangesChosen, GoToTheChosenControllerOnly) {
  EXPECT_EQ(Run(GetParam().arguments), EX_OK) << err();
  EXPECT_TRUE(controller->frames().empty());
  EXPECT_EQ(other->frames().size(), 2u) << "the swap and the save";
  EXPECT_EQ(out(), "swap: on (saved)\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ChangesChosen,
    testing::Values(ChangeCase{"BySerial", {"--serial", "TC-4070-000777", "set", "swap", "on"}},
                    ChangeCase{"ByNode", {"set", "swap", "on", "--device", "/dev/hidraw7"}}),
    CaseName());

// A serial number shared, or none, chooses nothing: the node does.
TEST_F(Choosing, ARefusedChangeOffersTheNodeWhereTheSerialNumberCannotChoose) {
  // Three awkward serial numbers: none at all, one already borne by /dev/hidraw7, and one with a
  // blank in it. The shared number makes both its owners be offered by node. The one with a blank
  // is still unique and is offered, quoted for the shell. The apostrophe in this path is written
  // by closing the quotes, adding an escaped apostrophe and opening them again.
  AddController("/dev/it's here", std::nullopt);
  AddController("/dev/hidraw10", u"TC-4070-000777");
  AddController("/dev/hidraw11", u"TC 4070");
  EXPECT_EQ(Run({"reset"}), EX_USAGE);
  EXPECT_EQ(err(),
            "tactoractl: 5 controllers are attached, and a change goes to one only: choose it with the\n"
            "option beside it, and run the command again. Nothing was sent.\n"
            "  sim:0           serial TC-4070-000123  --serial TC-4070-000123\n"
            "  /dev/hidraw7    serial TC-4070-000777  --device /dev/hidraw7\n"
            "  /dev/it's here  no serial number       --device '/dev/it'\\''s here'\n"
            "  /dev/hidraw10   serial TC-4070-000777  --device /dev/hidraw10\n"
            "  /dev/hidraw11   serial TC 4070         --serial 'TC 4070'\n");
}

TEST_F(Choosing, ABadFileIsToldBeforeTheControllers) {
  // Two faults at once: a document without its fields, and two controllers to choose from. The
  // file can be judged without a controller, so it is reported first; asking for a choice would
  // only send the user into the second error.
  EXPECT_EQ(Run({"restore", "-"}, "{}"), EX_DATAERR);
  EXPECT_EQ(err().find("controllers are attached"), std::string::npos) << err();
}

// One this user may not open is no choice to make.
TEST_F(Choosing, AChangeGoesToTheOnlyControllerThatOpens) {
  other->Unplug();
  AddRefusedController();
  EXPECT_EQ(Run({"set", "swap", "on"}), EX_OK) << err();
  EXPECT_EQ(controller->frames().size(), 2u);
}

struct NamingCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string said;  // the whole of standard error
};

class Naming : public Choosing, public testing::WithParamInterface<NamingCase> {
 protected:
  // One controller without a serial number and one whose number is empty text. Both must be called
  // "no serial number", never "serial" with nothing after it.
  Naming() {
    AddController("/dev/hidraw8", std::nullopt);
    AddController("/dev/hidraw9", u"");
  }
};

// info and backup read the first controller as before, and say which one it was; what they print
// on standard output is unchanged.
TEST_P(Naming, SaysWhichControllerWasRead) {
  ASSERT_EQ(Run(GetParam().arguments), EX_OK) << err();
  EXPECT_EQ(err(), GetParam().said);
  // The last argument tells which output to expect: "-" ends the backup row, whose JSON begins
  // with its format, and the other rows end in info, whose text begins with the serial number.
  EXPECT_EQ(out().rfind(GetParam().arguments.back() == "-" ? "{\n  \"format\"" : "Serial number:  ", 0), 0u)
      << out();
}

INSTANTIATE_TEST_SUITE_P(
    Cli, Naming,
    testing::Values(NamingCase{"Info", {"info"}, "tactoractl: reading sim:0 (serial TC-4070-000123)\n"},
                    NamingCase{
                        "Backup", {"backup", "-"}, "tactoractl: reading sim:0 (serial TC-4070-000123)\n"},
                    NamingCase{"Chosen",
                               {"--serial", "TC-4070-000777", "info"},
                               "tactoractl: reading /dev/hidraw7 (serial TC-4070-000777)\n"},
                    NamingCase{"WithoutSerial",
                               {"--device", "/dev/hidraw8", "info"},
                               "tactoractl: reading /dev/hidraw8 (no serial number)\n"},
                    NamingCase{"EmptySerial",
                               {"--device", "/dev/hidraw9", "info"},
                               "tactoractl: reading /dev/hidraw9 (no serial number)\n"},
                    NamingCase{"Quiet", {"--quiet", "info"}, ""}),
    CaseName());

// Real files stand for the nodes, so that a link and a relative path resolve as they would under /dev.
#ifndef _WIN32
// Node paths and their links are the file system's, as hidraw nodes are.
class ChoosingByPath : public Choosing {
 protected:
  void SetUp() override {
    // The simulated node is registered under this path and later compared with the printed one, so
    // it is made absolute, whatever form the temporary folder's name has.
    folder_ =
        std::filesystem::absolute(testing::TempDir()) /
        ("tactoractl-nodes-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "by-id");
    std::ofstream(folder_ / "hidraw5").put('\n');
    // A relative target is resolved from the folder the link lies in, hence the ".." that leads
    // out of by-id to hidraw5.
    std::filesystem::create_symlink("../hidraw5", folder_ / "by-id" / "touch");
    third_ = AddController((folder_ / "hidraw5").string(), u"TC-4070-000555");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  std::shared_ptr<SimController> third_;
};

TEST_F(ChoosingByPath, ALinkOrARelativePathChoosesTheNodeItLeadsTo) {
  // Relative to the directory the tests are run from, so its text varies; the node it leads to
  // does not.
  const std::string relative = std::filesystem::relative(folder_ / "hidraw5").string();
  for (const std::string& path :
       {(folder_ / "by-id" / "touch").string(), relative, folder_.string() + "//hidraw5"}) {
    // Three spellings of one file: through a link, relative, and with a doubled slash. A
    // comparison of the option with the backend's path as plain text would match none of them.
    ASSERT_EQ(Run({"--device", path, "set", "swap", "on"}), EX_OK) << path << ": " << err();
    EXPECT_EQ(third_->frames().size(), 2u) << path;
    third_->ClearFrames();
    ASSERT_EQ(Run({"--device", path, "info"}), EX_OK) << path << ": " << err();
    // Whatever spelling was given, the message names the path under which the backend lists the
    // node, which is also the one that list shows.
    EXPECT_EQ(err(), "tactoractl: reading " + (folder_ / "hidraw5").string() + " (serial TC-4070-000555)\n");
    third_->ClearFrames();
  }
  EXPECT_TRUE(controller->frames().empty());
  EXPECT_TRUE(other->frames().empty());
}
#endif

}  // namespace

namespace {

// What apply sends for one document wanted of a controller holding RESTORABLE_ON.
struct ApplyCase {
  const char* name;
  std::string document;
  std::vector<std::string> frames;
};

class Apply : public Tactoractl, public testing::WithParamInterface<ApplyCase> {};

// After a save, the query again: apply trusts what the controller then reports, not the echoes.
TEST_P(Apply, SendsOnlyTheStepsThatDifferWithOneSaveThenReadsBack) {
  // The row's document may be partial, so what goes out depends on this block as much as on the
  // document: each field given is compared with the word held here.
  controller->SetParameters(RESTORABLE_ON);
  EXPECT_EQ(Run({"apply", "-"}, GetParam().document), EX_OK) << err();
  EXPECT_EQ(Frames(), GetParam().frames);
}

// In APartWithTwoDifferences y stands first in the document, but the touch-mode frame still goes
// out first. The mirror of y and the swap are already as wanted and cause nothing. The offset
// differs, 300 against 0, so the axis goes out once with the held scale: 2457 is 0x0999, the bytes
// 09 99.
INSTANTIATE_TEST_SUITE_P(
    Cli, Apply,
    testing::Values(
        // Nothing differs: not even a save, for the controller's flash wears with each.
        ApplyCase{"TheWholeSettingAlreadyHeld",
                  R"({"format": "tactora-settings/1", "serial": "another one", "touch_mode": 1,
                      "right_click_code": 110, "swap_xy": 0, "x": {"scale": 2048, "offset": 65520, "mirror": 1},
                      "y": {"scale": 2457, "offset": 300, "mirror": 0}})",
                  {QUERY}},
        ApplyCase{"APartAlreadyHeld", R"({"swap_xy": 0, "y": {"offset": 300}})", {QUERY}},
        ApplyCase{"NothingWanted", "{}", {QUERY}},
        ApplyCase{"TouchMode", R"({"touch_mode": 2})", {QUERY, "5A 37 00 02 00 00 00 93 /33", SAVE, QUERY}},
        ApplyCase{"RightClickOff",
                  R"({"right_click_code": 0})",
                  {QUERY, "5A 72 00 00 00 00 00 CC /33", SAVE, QUERY}},
        ApplyCase{"RightClickDelay",
                  R"({"right_click_code": 130})",
                  {QUERY, "5A 52 00 82 00 00 00 2E /33", SAVE, QUERY}},
        ApplyCase{"Swap", R"({"swap_xy": 1})", {QUERY, "5A 58 00 01 00 00 00 B3 /33", SAVE, QUERY}},
        // The rest of the axis goes back as the controller holds it.
        ApplyCase{"MirrorX", R"({"x": {"mirror": 0}})", {QUERY, "5A 53 08 00 FF F0 00 A4 /33", SAVE, QUERY}},
        ApplyCase{"ScaleY", R"({"y": {"scale": 2048}})", {QUERY, "5A 73 08 00 01 2C 00 02 /33", SAVE, QUERY}},
        // Only the fields that differ among those given, in restore's order, with one save.
        ApplyCase{"APartWithTwoDifferences",
                  R"({"y": {"offset": 0, "mirror": 0}, "swap_xy": 0, "touch_mode": 0})",
                  {QUERY, "5A 37 00 00 00 00 00 91 /33", "5A 73 09 99 00 00 00 6F /33", SAVE, QUERY}}),
    CaseName());

TEST_F(Tactoractl, ApplyLeavesTheControllerHoldingWhatWasWantedAndSaysWhatChanged) {
  controller->SetParameters(RESTORABLE_ON);
  ASSERT_EQ(Run({"apply", "--diff", "-"}, R"({"touch_mode": 2, "x": {"scale": 4096}})"), EX_OK) << err();
  EXPECT_EQ(
      out(),
      "touch_mode: 1 \u2192 2\nx.scale: 2048 \u2192 4096\napply: changed touch_mode, x.scale (saved)\n");
  EXPECT_EQ(controller->saved().touchMode, TOUCH_MODE_AUTO);
  EXPECT_EQ(controller->saved().xScale, 4096);
  // The document gave only a scale for x. The frame carries the whole axis, so the offset had to
  // be filled in from the query; a zero here would mean that apply had wiped a word nobody
  // mentioned.
  EXPECT_EQ(controller->saved().xOffset, 0xFFF0);

  controller->ClearFrames();
  // The same document a second time finds nothing to do and stops after the query. A script can
  // therefore apply it again and again without a save each time.
  ASSERT_EQ(Run({"apply", "-"}, R"({"touch_mode": 2, "x": {"scale": 4096}})"), EX_OK) << err();
  EXPECT_EQ(out(), "apply: the controller already holds this setting; nothing was written\n");
  EXPECT_EQ(Frames(), std::vector<std::string>{QUERY});
}

struct CheckCase {
  const char* name;
  std::string document;
  int status;
  std::string out;
};

class ApplyCheck : public Tactoractl, public testing::WithParamInterface<CheckCase> {};

// --check goes through the same comparison but stops before the first step. Its own status,
// APPLY_WOULD_CHANGE, lets a script tell "would change" from "already held" without reading the
// text.
TEST_P(ApplyCheck, SendsOnlyTheQueryAndTellsByItsStatus) {
  controller->SetParameters(RESTORABLE_ON);
  EXPECT_EQ(Run({"apply", "--check", "--diff", "-"}, GetParam().document), GetParam().status) << err();
  EXPECT_EQ(out(), GetParam().out);
  EXPECT_EQ(Frames(), std::vector<std::string>{QUERY});
  EXPECT_EQ(EncodeParameterBlock(controller->current()), EncodeParameterBlock(RESTORABLE_ON));
}

// The document names swap_xy first, but the lines and the summary follow the fixed field order
// with right_click_code ahead of it. Code 0 is shown as the word it is, not as "off".
INSTANTIATE_TEST_SUITE_P(
    Cli, ApplyCheck,
    testing::Values(CheckCase{"WouldChange", R"({"swap_xy": 1, "right_click_code": 0})", APPLY_WOULD_CHANGE,
                              "right_click_code: 110 \u2192 0\nswap_xy: 0 \u2192 1\n"
                              "apply: would change right_click_code, swap_xy\n"},
                    CheckCase{"AlreadyHeld", R"({"swap_xy": 0})", EX_OK,
                              "apply: the controller already holds this setting; nothing was written\n"}),
    CaseName());

struct BadDesiredCase {
  const char* name;
  std::string document;
  std::string problem;
};

class ApplyRefuses : public Tactoractl, public testing::WithParamInterface<BadDesiredCase> {};

// As restore refuses a field, apply does, before anything goes out: the rules are the same.
TEST_P(ApplyRefuses, ABadDocumentBeforeAnythingIsSent) {
  // Run on one line with the exact text, because the whole of standard error is compared next: the
  // problem, the statement that nothing was sent, and nothing else.
  EXPECT_EQ(Run({"apply", "-"}, GetParam().document), EX_DATAERR);
  EXPECT_EQ(err(),
            "tactoractl: standard input: " + GetParam().problem + "\nNothing was sent to the controller.\n");
  EXPECT_EQ(Frames(), std::vector<std::string>{});
}

// apply accepts a document with only some of the fields, so it has none reported as lacking, but
// what is given must be right. ReadableWithoutItsWords is refused although its one reading agrees
// with swap_xy: the readable object can be checked only with all five words it reads beside it.
INSTANTIATE_TEST_SUITE_P(
    Cli, ApplyRefuses,
    testing::Values(
        BadDesiredCase{"AnUnknownField", R"({"touch-mode": 1})",
                       "touch-mode: not a field of tactora-settings/1"},
        BadDesiredCase{"AnUnknownAxisField", R"({"x": {"mirrored": 1}})",
                       "x.mirrored: not a field of tactora-settings/1"},
        BadDesiredCase{"OutOfRange", R"({"y": {"scale": 65536}})",
                       "y.scale: 65536 is out of range: it must be a whole number from 0 to 65535"},
        BadDesiredCase{"NotANumber", R"({"swap_xy": true})",
                       "swap_xy: must be a whole number from 0 to 255, not a boolean"},
        BadDesiredCase{"AnotherFormat", R"({"format": "tactora-settings/2"})",
                       R"(format: must be "tactora-settings/1", not "tactora-settings/2")"},
        BadDesiredCase{"AnAxisThatIsNoObject", R"({"x": 1})", "x: must be an object, not 1"},
        BadDesiredCase{"AFieldGivenTwice", R"({"swap_xy": 1, "swap_xy": 0})", "swap_xy: given twice"},
        BadDesiredCase{"ReadableWithoutItsWords", R"({"swap_xy": 1, "readable": {"swap_xy": true}})",
                       "readable: is checked against the words it reads: give touch_mode, right_click_code, "
                       "swap_xy, x.mirror and y.mirror with it, or leave it out"},
        BadDesiredCase{"Empty", " \n", "empty"}),
    CaseName());

TEST_F(Tactoractl, AnApplyThatStopsPartWaySavesNothingAndSaysWhereItStopped) {
  controller->SetParameters(RESTORABLE_ON);
  // The touch mode goes out before the swap, so that step has been taken when the fault strikes.
  // The saved block compared at the end shows that it went no further than the working setting.
  controller->InjectFault(CMD_SET_SWAP_XY, {FaultKind::ReadTimeout});
  EXPECT_EQ(Run({"apply", "-"}, R"({"touch_mode": 2, "swap_xy": 1})"), EX_IOERR);
  EXPECT_NE(
      err().find("the apply stopped at the axis swap (command 0x58), which the controller did not answer "
                 "as it\nshould; nothing was saved"),
      std::string::npos)
      << err();
  for (const std::string& frame : Frames()) EXPECT_NE(frame, SAVE);
  EXPECT_EQ(EncodeParameterBlock(controller->saved()), EncodeParameterBlock(RESTORABLE_ON));
  EXPECT_EQ(out(), "");
}

// A controller whose firmware takes the touch-mode frame, echoes it, and keeps mouse mode whatever
// was asked: the echoes are all good, only the read-back shows it.
class MouseOnlyBackend final : public HidBackend {
 public:
  // Keeps a reference and owns nothing: the backend it wraps has to outlive it. Each connection it
  // opens is owned by its wrapper.
  explicit MouseOnlyBackend(HidBackend& backend) : backend_(backend) {}
  std::unique_ptr<HidInterfaceList> Enumerate() override { return backend_.Enumerate(); }
  OpenOutcome Open(const std::string& path) override {
    OpenOutcome opened = backend_.Open(path);
    // A failed open has no connection to wrap and is passed on as it is, with its error.
    if (opened.connection) opened.connection = std::make_unique<MouseOnly>(std::move(opened.connection));
    return opened;
  }

 private:
  class MouseOnly final : public HidConnection {
   public:
    explicit MouseOnly(std::unique_ptr<HidConnection> inner) : inner_(std::move(inner)) {}
    std::optional<HidAttributes> Attributes() override { return inner_->Attributes(); }
    std::optional<HidCaps> Capabilities() override { return inner_->Capabilities(); }
    std::optional<std::u16string> SerialNumber() override { return inner_->SerialNumber(); }
    WriteOutcome Write(std::span<const std::uint8_t> data, std::chrono::milliseconds wait) override {
      // The caller's bytes are read-only, so the frame is changed in a copy. Whatever follows the
      // first eight bytes, and the length, stay as they were.
      std::vector<std::uint8_t> kept(data.begin(), data.end());
      // The frame's eight bytes, its checksum with them.
      if (kept.size() >= 8 && kept[1] == CMD_SET_TOUCH_MODE) std::copy_n(MOUSE_MODE.begin(), 8, kept.begin());
      return inner_->Write(kept, wait);
    }
    ReadOutcome Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait) override {
      return inner_->Read(buffer, wait);
    }

   private:
    // A whole frame, not just the mode byte, because the checksum covers the mode: asking for auto
    // is 5A 37 00 02 00 00 00 93, and this one ends in 91. With only the 02 replaced, the sum
    // would no longer match the frame.
    const ReportBuffer MOUSE_MODE = BuildCommandPacket(CMD_SET_TOUCH_MODE, 0, TOUCH_MODE_MOUSE);
    std::unique_ptr<HidConnection> inner_;
  };
  HidBackend& backend_;
};

TEST_F(Tactoractl, AnApplyTheControllerDoesNotHoldAfterItsSaveFails) {
  controller->SetParameters(RESTORABLE_ON);
  // Auto, 2, is asked; the wrapper turns it into mouse, 0, and every step and the save are echoed
  // as usual. The query after the save is the one place where the difference shows. The failure is
  // reported twice, as "error" in the JSON and as text on standard error.
  std::istringstream in(R"({"touch_mode": 2})");
  std::ostringstream out, err;
  const CliEnvironment environment{
      in, out, err, clock,         [this] { return std::make_unique<MouseOnlyBackend>(backend); },
      {}, {},  {},  historyFolder_};
  EXPECT_EQ(RunTactoractl({"tactoractl", "apply", "--json", "-"}, environment), EX_IOERR);
  const Json printed = Json::parse(out.str());
  EXPECT_EQ(printed.at("status"), EX_IOERR);
  EXPECT_EQ(printed.at("error"),
            "the controller saved the change, but then reported a setting other than the one wanted:\n"
            "  Touch mode: Mouse (asked: Auto)");
  EXPECT_NE(err.str().find("tactoractl: the controller saved the change, but then reported"),
            std::string::npos)
      << err.str();
}

struct JsonCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string document;
  int status;
  Json printed;
};

class ApplyJsonContract : public Tactoractl, public testing::WithParamInterface<JsonCase> {};

// What the Ansible module and other scripts read: one object on standard output, failures included.
TEST_P(ApplyJsonContract, IsOneObjectOnStandardOutput) {
  controller->SetParameters(RESTORABLE_ON);
  std::vector<std::string> arguments = {"apply", "--json"};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  EXPECT_EQ(Run(arguments, GetParam().document), GetParam().status) << err();
  EXPECT_EQ(Json::parse(out()), GetParam().printed);
}

// "changed" is true under --check as well, where it means that a change would be made. The refused
// document leaves serial and node null, since it is judged before a controller is chosen; "error"
// and "status" appear with that failure and not in the other rows.
INSTANTIATE_TEST_SUITE_P(
    Cli, ApplyJsonContract,
    testing::Values(
        JsonCase{"Changed",
                 {"-"},
                 R"({"swap_xy": 1})",
                 EX_OK,
                 {{"changed", true},
                  {"diff", {{"swap_xy", {{"old", 0}, {"new", 1}}}}},
                  {"serial", "TC-4070-000123"},
                  {"node", "sim:0"}}},
        JsonCase{
            "Unchanged",
            {"-"},
            R"({"swap_xy": 0})",
            EX_OK,
            {{"changed", false}, {"diff", Json::object()}, {"serial", "TC-4070-000123"}, {"node", "sim:0"}}},
        JsonCase{"WouldChange",
                 {"--check", "-"},
                 R"({"touch_mode": 0})",
                 APPLY_WOULD_CHANGE,
                 {{"changed", true},
                  {"diff", {{"touch_mode", {{"old", 1}, {"new", 0}}}}},
                  {"serial", "TC-4070-000123"},
                  {"node", "sim:0"}}},
        JsonCase{
            "ABadDocument",
            {"-"},
            R"({"swap": 1})",
            EX_DATAERR,
            {{"changed", false},
             {"diff", Json::object()},
             {"serial", nullptr},
             {"node", nullptr},
             {"error",
              "standard input: swap: not a field of tactora-settings/1\nNothing was sent to the controller."},
             {"status", EX_DATAERR}}}),
    CaseName());

TEST_F(Tactoractl, ApplyRefusesToGuessAmongSeveralControllers) {
  auto second = std::make_shared<SimController>(WithOutputReportLength(THIRTY_THREE_BYTES), clock);
  backend.Add(SimInterface::For(second));
  EXPECT_EQ(Run({"apply", "-"}, R"({"swap_xy": 1})"), EX_USAGE);
  EXPECT_EQ(Frames(), std::vector<std::string>{});
  // Frames() speaks for the fixture's own controller, so the second one has to be looked at
  // separately.
  EXPECT_TRUE(second->frames().empty());
}

// What is kept before each change, undo and history; then recover.
class UndoTest : public Tactoractl {
 protected:
  // Built over the same folder at each call, so a test sees what the commands have written there.
  SettingHistory History() const { return SettingHistory(historyFolder_); }
  // A history that cannot be read also comes back as an empty list here. A test that must tell the
  // two apart has to look at the command's status or at the file.
  std::vector<KeptSetting> Kept() const {
    const auto read = History().Read(SERIAL);
    return std::holds_alternative<std::vector<KeptSetting>>(read) ? std::get<std::vector<KeptSetting>>(read)
                                                                  : std::vector<KeptSetting>{};
  }
  static constexpr char SERIAL[] = "TC-4070-000123";
};

// Differs from RESTORABLE_ON in all nine words, so undo has something to put back in each field.
// The serial number is not the controller's, and that is no obstacle: a setting may be restored
// onto another panel.
const std::string RESTORED_DOCUMENT =
    R"({"format": "tactora-settings/1", "serial": "x", "touch_mode": 2, "right_click_code": 0, "swap_xy": 1,
        "x": {"scale": 1000, "offset": 5, "mirror": 0}, "y": {"scale": 1200, "offset": 6, "mirror": 1}})";

struct ReplacingCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
};

class EachReplacingCommand : public UndoTest, public testing::WithParamInterface<ReplacingCase> {};

TEST_P(EachReplacingCommand, KeepsWhatItReplacedAndUndoPutsItBack) {
  controller->SetParameters(RESTORABLE_ON);
  ASSERT_EQ(Run(GetParam().arguments, GetParam().input), EX_OK) << err();
  // No warning: had the setting not been kept, the command would still have succeeded but would
  // have said so here.
  EXPECT_EQ(err(), "");
  ASSERT_EQ(Kept().size(), 1u);
  EXPECT_EQ(Kept().back().block, RESTORABLE_ON);
  EXPECT_EQ(Kept().back().serial, SERIAL);
  // Guards the second half of the test. If the command had changed nothing, the undo below would
  // prove nothing.
  ASSERT_NE(controller->saved(), RESTORABLE_ON);

  controller->ClearFrames();
  ASSERT_EQ(Run({"undo"}), EX_OK) << err();
  EXPECT_EQ(controller->saved(), RESTORABLE_ON);
  EXPECT_EQ(controller->current(), RESTORABLE_ON);
  // undo asks first what the controller holds, for it lists the fields that will change and passes
  // over a kept setting that is already in force.
  EXPECT_EQ(Frames().front(), QUERY);
  EXPECT_EQ(Frames().back(), SAVE);
  EXPECT_NE(out().find("undo: the setting kept at "), std::string::npos) << out();
  EXPECT_TRUE(Kept().empty()) << "undone, it leaves the history";
}

INSTANTIATE_TEST_SUITE_P(Cli, EachReplacingCommand,
                         testing::Values(ReplacingCase{"Reset", {"reset"}, ""},
                                         ReplacingCase{"Restore", {"restore", "-"}, RESTORED_DOCUMENT},
                                         ReplacingCase{"Apply", {"apply", "-"}, R"({"x": {"offset": 77}})"}),
                         CaseName());

TEST_F(UndoTest, RestoreQueriesFirstToKeepWhatItReplaces) {
  controller->SetParameters(RESTORABLE_ON);
  ASSERT_EQ(Run({"restore", "-"}, RESTORED_DOCUMENT), EX_OK) << err();
  ASSERT_FALSE(Frames().empty());
  EXPECT_EQ(Frames().front(), QUERY);
  EXPECT_EQ(Frames().size(), 7u) << "the query, the five steps and the save";
}

TEST_F(UndoTest, UndoPrintsWhatItPutBackAndGoesOneChangeFurtherEachTime) {
  controller->SetParameters(RESTORABLE_ON);
  ASSERT_EQ(Run({"apply", "-"}, R"({"touch_mode": 0})"), EX_OK) << err();
  ASSERT_EQ(Run({"reset"}), EX_OK) << err();
  // Two blocks are kept: RESTORABLE_ON from before the apply, and the same with touch mode 0 from
  // before the reset.
  ASSERT_EQ(Kept().size(), 2u);

  // Takes back the reset alone. The X scale was 2048 before and after it, so no line is printed
  // for that; the offset goes from 0 back to 65520. The touch mode stays at mouse, as the apply
  // had left it.
  ASSERT_EQ(Run({"undo"}), EX_OK) << err();
  EXPECT_EQ(out().find("x.scale"), std::string::npos) << "a field that does not change is not listed";
  EXPECT_NE(out().find("x.offset: 0 \u2192 65520\n"), std::string::npos) << out();
  EXPECT_NE(out().find("undo: the setting kept at "), std::string::npos) << out();
  EXPECT_EQ(controller->saved().touchMode, TOUCH_MODE_MOUSE) << "back to just after the apply";

  ASSERT_EQ(Run({"undo"}), EX_OK) << err();
  EXPECT_EQ(controller->saved(), RESTORABLE_ON);
  // Undo does not keep the setting it replaces, so a third undo finds the history used up instead
  // of swinging back to the reset.
  EXPECT_EQ(Run({"undo"}), EX_NOINPUT);
  EXPECT_EQ(err(),
            "tactoractl: nothing to undo: no setting of this controller was kept. Nothing was sent.\n");
}

TEST_F(UndoTest, AKeptSettingTheControllerHoldsAgainIsPassedOver) {
  controller->SetParameters(RESTORABLE_ON);
  // The older entry differs from what the controller holds and the newer one equals it. Putting
  // the newer one back would change nothing, so undo goes on to the older one, and both entries
  // leave the history.
  ASSERT_EQ(History().Keep(SERIAL, RESTORABLE_OFF), std::nullopt);
  ASSERT_EQ(History().Keep(SERIAL, RESTORABLE_ON), std::nullopt);
  ASSERT_EQ(Run({"undo"}), EX_OK) << err();
  EXPECT_EQ(controller->saved(), RESTORABLE_OFF);
  EXPECT_TRUE(Kept().empty());
}

TEST_F(UndoTest, AnotherControllersHistoryIsNotOffered) {
  controller->SetParameters(RESTORABLE_ON);
  ASSERT_EQ(History().Keep("TC-4070-999999", RESTORABLE_OFF), std::nullopt);
  EXPECT_EQ(Run({"undo"}), EX_NOINPUT);
  // The query alone: the controller was asked what it holds, and with no history under its own
  // serial number nothing else was sent.
  EXPECT_EQ(Frames(), std::vector<std::string>{QUERY});
  EXPECT_EQ(controller->saved(), RESTORABLE_ON);
  // Listing an empty history is a success without output, whereas undoing from one is a failure.
  ASSERT_EQ(Run({"history"}), EX_OK);
  EXPECT_EQ(out(), "");
}

TEST_F(UndoTest, HistoryListsTheNewestFirst) {
  controller->SetParameters(RESTORABLE_ON);
  ASSERT_EQ(Run({"reset"}), EX_OK) << err();
  ASSERT_EQ(Run({"apply", "-"}, R"({"swap_xy": 1})"), EX_OK) << err();

  ASSERT_EQ(Run({"history", "--json"}), EX_OK) << err();
  const Json listed = Json::parse(out());
  EXPECT_EQ(listed["serial"], SERIAL);
  EXPECT_EQ(listed["file"], History().FileOf(SERIAL)->string());
  ASSERT_EQ(listed["kept"].size(), 2u);
  EXPECT_EQ(listed["kept"][0]["setting"]["x"]["scale"], DEFAULT_AXIS_SCALE) << "the reset one, newest";
  // The offset tells the two entries apart: 0xFFF0 before the reset, 0 after it.
  EXPECT_EQ(listed["kept"][1]["setting"]["x"]["offset"], 0xFFF0);
  // What it lists restores as a backup does.
  controller->ClearFrames();
  ASSERT_EQ(Run({"restore", "-"}, listed["kept"][1]["setting"].dump()), EX_OK) << err();
  EXPECT_EQ(controller->saved(), RESTORABLE_ON);

  // By now the newest entry is the one that the restore just above kept: the setting with swap on
  // that the apply had made. Restore adds to the history like the other commands that replace a
  // setting.
  ASSERT_EQ(Run({"history"}), EX_OK) << err();
  std::istringstream lines(out());
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_TRUE(line.starts_with("20")) << line;
  EXPECT_NE(line.find("swap on"), std::string::npos) << "newest first: " << line;
}

TEST_F(UndoTest, ACorruptHistoryIsRefusedWithItsNameAndLeftAlone) {
  controller->SetParameters(RESTORABLE_ON);
  std::filesystem::create_directories(historyFolder_);
  const std::filesystem::path file = *History().FileOf(SERIAL);
  // Names the right format but stops before the closing brace, as a file whose writing was cut
  // short would. Recognising the name is thus not enough to accept it.
  std::ofstream(file) << "{\"format\": \"tactora-history/1\"";

  EXPECT_EQ(Run({"undo"}), EX_DATAERR);
  EXPECT_EQ(err(),
            "tactoractl: the history " + file.string() +
                " is not one Tactora wrote: it is not JSON; move it away, and the next change starts a new "
                "one. Nothing was sent.\n");
  EXPECT_EQ(Frames(), std::vector<std::string>{QUERY});
  EXPECT_EQ(Run({"history"}), EX_DATAERR);

  // A change goes on, says it cannot be undone, and writes nothing over the file.
  EXPECT_EQ(Run({"reset"}), EX_OK);
  EXPECT_NE(err().find(
                "warning: the setting before this change was not kept, so it cannot be undone: the history " +
                file.string()),
            std::string::npos)
      << err();
  EXPECT_EQ(controller->saved().xOffset, 0) << "reset";
  // Compared byte for byte: the user may still want to rescue something from the file, so a later
  // change must not replace it with a new history.
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"format\": \"tactora-history/1\"");
}

// Root writes into a read-only folder all the same, but nobody makes a folder below a regular file.
TEST_F(UndoTest, AHistoryThatCannotBeWrittenIsWarnedOfAndTheChangeGoesOn) {
  controller->SetParameters(RESTORABLE_ON);
  std::filesystem::create_directories(historyFolder_.parent_path());
  std::ofstream(historyFolder_.parent_path() / "file") << "x";
  historyFolder_ = historyFolder_.parent_path() / "file" / "tactora";
  // --quiet silences the confirmation but not a warning: that the change cannot be undone is
  // something the user has to hear.
  EXPECT_EQ(Run({"--quiet", "reset"}), EX_OK);
  EXPECT_EQ(err(),
            "tactoractl: warning: the setting before this change was not kept, so it cannot be undone: "
            "cannot make the folder " +
                historyFolder_.string() + ": Not a directory.\n");
  EXPECT_EQ(controller->saved().xOffset, 0);
}

// A program killed outright during a calibration: the controller is left in calibration mode,
// streaming touches, with right click off and a result applied but not saved.
class RecoverTest : public UndoTest {
 protected:
  void LeftInCalibration() {
    // Talks to the controller over the link itself and not through Run, so that no command has the
    // chance to put things back on its way out, just as after a kill.
    ASSERT_TRUE(Discover());
    ReportBuffer reply{};
    const auto send = [&](const ReportBuffer& frame) {
      return SendRequest(services, slot.handle(), slot.caps(), frame, reply);
    };
    ASSERT_TRUE(send(BuildCommandPacket(CMD_DISABLE_RIGHT_CLICK)));
    ASSERT_TRUE(send(BuildCommandPacket(CMD_ENTER_CALIBRATION)));
    ASSERT_TRUE(send(BuildAxisCalibrationPacket(CMD_SET_X_CALIBRATION, {3000, 100, 0})));
    // From here touch reports come in between, so recover has to find the replies to its requests
    // among them.
    controller->PlaceFinger(0.5, 0.5);
    ASSERT_TRUE(controller->inCalibrationMode());
    // Forgets the three frames of the preparation, so that index 0 in the tests is the first thing
    // recover sends.
    controller->ClearFrames();
  }
};

TEST_F(RecoverTest, LeavesCalibrationModeAndPutsBackTheSavedSettingWithRightClickOn) {
  controller->SetParameters(RESTORABLE_ON);
  LeftInCalibration();
  ASSERT_EQ(Run({"recover"}), EX_OK) << err();
  EXPECT_FALSE(controller->inCalibrationMode());
  EXPECT_EQ(controller->current(), RESTORABLE_ON) << "the unsaved result is gone, right click is on";
  EXPECT_EQ(controller->saved(), RESTORABLE_ON);
  const std::vector<std::string> frames = Frames();
  // In order: leave calibration mode, query, touch mode, right click, swap, X, Y, save. Right
  // click is off in the working setting, yet frame 3 carries 0x6E, the saved code 110: the query
  // answers with the saved words, and that is where the setting to put back comes from.
  ASSERT_EQ(frames.size(), 8u);
  EXPECT_EQ(frames[0], "5A 66 00 00 00 00 00 C0 /8");
  EXPECT_EQ(frames[1], QUERY);
  EXPECT_EQ(frames[3], "5A 52 00 6E 00 00 00 1A /33") << "right click on at the saved delay";
  EXPECT_EQ(frames[7], SAVE);
  EXPECT_EQ(out(),
            "recover: out of calibration mode, the setting the controller reports put back, right click on "
            "(saved)\n");
}

TEST_F(RecoverTest, FromHistoryPutsBackTheNewestKeptSetting) {
  controller->SetParameters(RESTORABLE_ON);
  ASSERT_EQ(History().Keep(SERIAL, RESTORABLE_OFF), std::nullopt);
  LeftInCalibration();
  ASSERT_EQ(Run({"recover", "--from-history"}), EX_OK) << err();
  EXPECT_FALSE(controller->inCalibrationMode());
  EXPECT_EQ(controller->saved(), RESTORABLE_OFF);
  // Leaving calibration mode comes first here too, before any part of the kept setting is sent.
  EXPECT_EQ(Frames().front(), "5A 66 00 00 00 00 00 C0 /8");
  // One place earlier than in the test before, where the query takes index 1. The setting comes
  // from the history, so the controller need not be asked. RESTORABLE_OFF was kept, so right click
  // ends up off, and the confirmation has to say so.
  EXPECT_EQ(Frames()[2], "5A 72 00 00 00 00 00 CC /33") << "no query: right click off, as kept";
  EXPECT_NE(out().find("right click off (saved)"), std::string::npos) << out();
}

TEST_F(RecoverTest, FromAnEmptyHistoryLeavesCalibrationModeOnly) {
  controller->SetParameters(RESTORABLE_ON);
  LeftInCalibration();
  // The failure status is about the history, not about the controller: calibration mode has
  // already been left when the history turns out to be empty. No step and no save follow, since
  // there is no setting to send.
  EXPECT_EQ(Run({"recover", "--from-history"}), EX_NOINPUT);
  EXPECT_FALSE(controller->inCalibrationMode());
  EXPECT_EQ(Frames(), std::vector<std::string>{"5A 66 00 00 00 00 00 C0 /8"});
  EXPECT_EQ(controller->saved(), RESTORABLE_ON);
}

}  // namespace
