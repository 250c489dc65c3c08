// KWin's outputName of the controller's input device, asked of a stand-in for KWin on a private
// session bus (python3-dbusmock, under dbus-run-session), with no X display to ask first.
#include "display/linux/kde_input_device.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "display/linux/command_output.h"
#include "display/linux/desktop_mapping.h"
#include "display/linux/gvariant_text.h"

// The fixture starts a mock service as a child process, waits until it owns KWin's bus name, and
// stops it after the test. SetOutputName gives the mock its property, which the code under test
// then reads or changes over the same bus. Tests check the name itself through KdeOutputName and
// the mapping ReadDesktopMappingOf derives from it. Both sides find the bus through the
// environment, so a test that redirects the bus address must restore it. The last test needs no
// bus and covers only the parsing of the reply text.
extern char** environ;

namespace {

// The object is named after the device node's last element, so event7 here and in CONTROLLER must
// stay the same.
const char DEVICE_PATH[] = "/org/kde/KWin/InputDevice/event7";
const std::vector<ControllerInput> CONTROLLER{{"/dev/input/event7", "TC touch", {}}};
constexpr std::chrono::seconds LIMIT{30};

// Passes the arguments on one by one, with no shell between, so quotes in them reach gdbus
// unchanged. A call that fails gives nullopt.
std::optional<std::string> Gdbus(const std::vector<std::string>& arguments) {
  std::vector<std::string> call{"gdbus", "call", "--session"};
  call.insert(call.end(), arguments.begin(), arguments.end());
  return CommandOutput(call, LIMIT);
}

// A failed call gives nullopt, which equals no string, so an unanswered question counts as "not
// yet" in SetUp's waiting loop.
bool KWinIsOnTheBus() {
  return Gdbus({"--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus", "--method",
                "org.freedesktop.DBus.NameHasOwner", "org.kde.KWin"}) == "(true,)\n";
}

// KWin with one input device, event7, on the session bus while the test runs.
class Kde : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
    setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
    unsetenv("DISPLAY");
    // Debian's python3, which python3-dbusmock installs into, whatever python3 PATH finds first.
    std::vector<std::string> arguments{
        "/usr/bin/python3",        "-m", "dbusmock", "--session", "org.kde.KWin", DEVICE_PATH,
        "org.kde.KWin.InputDevice"};
    // posix_spawn wants writable char pointers ended by a null one. These point into the strings
    // of arguments, which must therefore stay alive and unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&mock_, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    // The mock takes its name once Python has started: wait for that, however long it takes.
    const auto end = std::chrono::steady_clock::now() + LIMIT;
    while (!KWinIsOnTheBus()) {
      // Failing here ends SetUp and skips the test body, but GoogleTest still calls TearDown,
      // which stops the mock.
      ASSERT_LT(std::chrono::steady_clock::now(), end) << "python3-dbusmock did not take org.kde.KWin";
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  void TearDown() override {
    // The check matters because kill with -1 would signal every process the user may signal.
    if (mock_ <= 0) return;
    kill(mock_, SIGTERM);
    // Waiting reaps the child and makes sure it is gone, so the next SetUp cannot take the old
    // mock's bus name for its new one's.
    waitpid(mock_, nullptr, 0);
  }

  // The angle brackets box the string as a variant. The name is put between the quotes unescaped,
  // so it must hold no apostrophe or backslash; names with those go through SetKdeOutputName.
  static void SetOutputName(const std::string& name) {
    ASSERT_TRUE(Gdbus({"--dest", "org.kde.KWin", "--object-path", DEVICE_PATH, "--method",
                       "org.freedesktop.DBus.Mock.AddProperty", "org.kde.KWin.InputDevice", "outputName",
                       "<'" + name + "'>"}));
  }

  pid_t mock_ = -1;
};

TEST_F(Kde, TheOutputIsRead) {
  SetOutputName("HDMI-A-1");
  EXPECT_EQ(KdeOutputName("/dev/input/event7"), "HDMI-A-1");
  const DesktopView view = ReadDesktopMappingOf(CONTROLLER, std::nullopt);
  EXPECT_FALSE(view.displayReached);
  EXPECT_EQ(view.mapping, (TouchScreenMapping{MappedTo::OneMonitor, "HDMI-A-1", 0, false, "KDE"}));
  EXPECT_EQ(MappingText(view), "HDMI-A-1");
}

// An empty name is an answer: the source is KDE and the monitor Unknown. No answer at all leaves a
// default TouchScreenMapping instead.
TEST_F(Kde, NoOutputLeavesTheChoiceToKWin) {
  SetOutputName("");
  const DesktopView view = ReadDesktopMappingOf(CONTROLLER, std::nullopt);
  EXPECT_EQ(view.mapping, (TouchScreenMapping{MappedTo::Unknown, "", 0, false, "KDE"}));
  EXPECT_EQ(MappingText(view), "the output KWin chooses by itself");
}

TEST_F(Kde, ADeviceKWinDoesNotHaveSaysNothing) {
  SetOutputName("HDMI-A-1");
  EXPECT_EQ(KdeOutputName("/dev/input/event8"), std::nullopt);
  EXPECT_EQ(KdeOutputName("/sys/devices/virtual/input/input3"), std::nullopt) << "a device with no node";
  EXPECT_EQ(ReadDesktopMappingOf({{"/dev/input/event8", "TC touch", {}}}, std::nullopt).mapping,
            TouchScreenMapping{});
}

TEST_F(Kde, IsAskedOnlyUnderKde) {
  SetOutputName("HDMI-A-1");
  setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
  EXPECT_EQ(ReadDesktopMappingOf(CONTROLLER, std::nullopt).mapping, TouchScreenMapping{});
}

TEST_F(Kde, WithoutASessionBusNothingIsKnown) {
  SetOutputName("HDMI-A-1");
  const std::string bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  EXPECT_EQ(KdeOutputName("/dev/input/event7"), std::nullopt);
  EXPECT_EQ(ReadDesktopMappingOf(CONTROLLER, std::nullopt).mapping, TouchScreenMapping{});
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
}

// MapOntoKdeOutput returns each device node it changed with the name it had before, so mapping
// again onto that name undoes the change.
TEST_F(Kde, KWinIsToldTheOutputAndTheOldOneComesBack) {
  SetOutputName("HDMI-A-1");
  const std::vector<std::pair<std::string, std::string>> before = MapOntoKdeOutput(CONTROLLER, "DP-2");
  EXPECT_EQ(before, (std::vector<std::pair<std::string, std::string>>{{"/dev/input/event7", "HDMI-A-1"}}));
  EXPECT_EQ(KdeOutputName("/dev/input/event7"), "DP-2");
  EXPECT_EQ(ReadDesktopMappingOf(CONTROLLER, std::nullopt).mapping.monitor, "DP-2");

  EXPECT_EQ(MapOntoKdeOutput(CONTROLLER, before[0].second).size(), 1u);
  EXPECT_EQ(KdeOutputName("/dev/input/event7"), "HDMI-A-1");
}

TEST_F(Kde, AnOutputNameIsSentAsItIs) {
  SetOutputName("");
  // Both characters are special in GVariant text, so they must be escaped when sent and unescaped
  // when read back to come out equal.
  for (const char* name : {"it's", "back\\slash"}) {
    EXPECT_TRUE(SetKdeOutputName("/dev/input/event7", name)) << name;
    EXPECT_EQ(KdeOutputName("/dev/input/event7"), name);
  }
}

TEST_F(Kde, NothingIsSetOnADeviceKWinDoesNotHave) {
  SetOutputName("HDMI-A-1");
  EXPECT_TRUE(MapOntoKdeOutput({{"/dev/input/event8", "TC touch", {}}}, "DP-2").empty());
  EXPECT_FALSE(SetKdeOutputName("/sys/devices/virtual/input/input3", "DP-2"));
  EXPECT_EQ(KdeOutputName("/dev/input/event7"), "HDMI-A-1");
}

// gdbus prints the reply as a tuple of one variant, hence the comma before the closing
// parenthesis. An empty string inside is a value; a missing comma, another type or text after the
// tuple gives nullopt.
TEST(BoxedString, IsTheStringInside) {
  EXPECT_EQ(ParseBoxedString("(<'HDMI-A-1'>,)\n"), "HDMI-A-1");
  EXPECT_EQ(ParseBoxedString("(<\"it's\">,)"), "it's");
  EXPECT_EQ(ParseBoxedString("(<''>,)"), "");
  EXPECT_EQ(ParseBoxedString("(<'a'>)"), std::nullopt) << "no comma";
  EXPECT_EQ(ParseBoxedString("(<uint32 3>,)"), std::nullopt) << "no string";
  EXPECT_EQ(ParseBoxedString("'a'"), std::nullopt);
  EXPECT_EQ(ParseBoxedString("(<'a'>,) more"), std::nullopt);
}

}  // namespace
