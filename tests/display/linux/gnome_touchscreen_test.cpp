// GNOME's touchscreen `output` setting, read through gsettings from a private keyfile backend (the
// backend GLib offers for this, GSETTINGS_BACKEND=keyfile), with no X display to ask first.
#include "display/linux/gnome_touchscreen.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "display/linux/command_output.h"
#include "display/linux/desktop_mapping.h"
#include "display/linux/gvariant_text.h"
#include "tests/support/case_name.h"

namespace {

// The fixture points the environment at a temporary folder, so that gsettings, run as a child
// process, writes and reads its settings there. Its tests check the strings GnomeTouchscreenOutput
// returns and the mapping ReadDesktopMappingOf makes of them. The environment belongs to the whole
// process, so it is set before gsettings first runs, and the test that changes PATH puts it back.
// The remaining tests need no session: they check the parser of the array text and the runner of
// programs, where nullopt means no usable answer and is kept apart from an empty one.
const UsbIds CONTROLLER{0x1209, 0x7a01};
// The last path element is CONTROLLER's two ids in four hex digits each, 0x1209 and 0x7a01 giving
// 1209:7a01. The two constants must change together, or Set writes where the reader does not look.
const char PATH[] =
    "org.gnome.desktop.peripherals.touchscreen:/org/gnome/desktop/peripherals/touchscreens/1209:7a01/";

// A session of GNOME's with settings of the test's own, and no X display.
class Gnome : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X's, so this is a writable array and not a pointer
    // to a literal.
    char folder[] = "/tmp/tactora-gsettings-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    setenv("GSETTINGS_BACKEND", "keyfile", 1);
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
    unsetenv("DISPLAY");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The value is GVariant text, so its strings bring their own quotes. A failed ASSERT returns
  // from Set alone; the calling test goes on.
  static void Set(const std::string& value) {
    ASSERT_TRUE(CommandOutput({"gsettings", "set", PATH, "output", value}, std::chrono::seconds(30)))
        << "gsettings (libglib2.0-bin) and its schema (gsettings-desktop-schemas) are needed";
  }

  std::string folder_;
};

TEST_F(Gnome, TheMonitorsEdidIsRead) {
  // The apostrophes inside the second string force double quotes around it, so both of GVariant's
  // quoting styles meet in one array.
  Set("['GSM', \"LG's 'Ultra'\", '0x0001']");
  EXPECT_EQ(GnomeTouchscreenOutput(CONTROLLER), (std::vector<std::string>{"GSM", "LG's 'Ultra'", "0x0001"}));
  const DesktopView view = ReadDesktopMappingOf({}, CONTROLLER);
  EXPECT_FALSE(view.displayReached);
  EXPECT_EQ(view.mapping, (TouchScreenMapping{MappedTo::OneMonitor, "", 0, false, "GNOME"}));
  EXPECT_EQ(MappingText(view), "the monitor GSM LG's 'Ultra' 0x0001");
}

TEST_F(Gnome, UnsetLeavesTheChoiceToGnome) {
  // Nothing is written yet, so this reads the schema's default. The answer is an empty list and
  // not nullopt: GNOME was asked and names no monitor.
  EXPECT_EQ(GnomeTouchscreenOutput(CONTROLLER), std::vector<std::string>{});
  Set("['', '', '']");
  const DesktopView view = ReadDesktopMappingOf({}, CONTROLLER);
  EXPECT_EQ(view.mapping, (TouchScreenMapping{MappedTo::Unknown, "", 0, false, "GNOME"}));
  EXPECT_EQ(MappingText(view), "the monitor GNOME chooses by itself");
}

TEST_F(Gnome, AnotherDevicesSettingIsNotTheControllers) {
  Set("['GSM', 'LG', '0x0001']");
  EXPECT_EQ(GnomeTouchscreenOutput({0x1209, 0x7a02}), std::vector<std::string>{});
}

TEST_F(Gnome, IsAskedOnlyUnderGnome) {
  Set("['GSM', 'LG', '0x0001']");
  setenv("XDG_CURRENT_DESKTOP", "KDE", 1);
  EXPECT_EQ(ReadDesktopMappingOf({}, CONTROLLER).mapping, TouchScreenMapping{});
  unsetenv("XDG_CURRENT_DESKTOP");
  EXPECT_EQ(ReadDesktopMappingOf({}, CONTROLLER).mapping, TouchScreenMapping{});
  setenv("XDG_CURRENT_DESKTOP", "GNOME-Classic:GNOME", 1);
  EXPECT_EQ(ReadDesktopMappingOf({}, CONTROLLER).mapping.source, "GNOME");
}

TEST_F(Gnome, WithoutGsettingsNothingIsKnown) {
  const std::string path = getenv("PATH");
  setenv("PATH", folder_.c_str(), 1);
  // The checks up to the restoring of PATH are EXPECTs, which do not leave the test on failure, so
  // later tests find gsettings again.
  EXPECT_EQ(GnomeTouchscreenOutput(CONTROLLER), std::nullopt);
  EXPECT_EQ(ReadDesktopMappingOf({}, CONTROLLER).mapping, TouchScreenMapping{});
  setenv("PATH", path.c_str(), 1);
}

struct ArrayCase {
  const char* name;
  const char* text;
  std::optional<std::vector<std::string>> strings;
};

class StringArray : public testing::TestWithParam<ArrayCase> {};

TEST_P(StringArray, IsParsed) {
  EXPECT_EQ(ParseStringArray(GetParam().text), GetParam().strings) << GetParam().text;
}

using Strings = std::vector<std::string>;
// After C++ unescaping the Escapes text is ['a\'b', 'c\\d'], which parses to a'b and c\d. A
// newline at the end is accepted, other text after the bracket is not.
INSTANTIATE_TEST_SUITE_P(
    Display, StringArray,
    testing::Values(ArrayCase{"ThreeStrings", "['GSM', 'LG ULTRAFINE', '0x0001']\n",
                              Strings{"GSM", "LG ULTRAFINE", "0x0001"}},
                    ArrayCase{"DoubleQuotedForAnApostrophe", "[\"it's\"]", Strings{"it's"}},
                    ArrayCase{"Escapes", "['a\\'b', 'c\\\\d']", Strings{"a'b", "c\\d"}},
                    ArrayCase{"EmptyStrings", "['', '', '']", Strings{"", "", ""}},
                    ArrayCase{"Empty", "[]", Strings{}}, ArrayCase{"EmptyTyped", "@as []\n", Strings{}},
                    ArrayCase{"Nothing", "", std::nullopt}, ArrayCase{"Unclosed", "['a'", std::nullopt},
                    ArrayCase{"UnclosedString", "['a]", std::nullopt},
                    ArrayCase{"NoComma", "['a' 'b']", std::nullopt},
                    ArrayCase{"MoreAfter", "['a'] x", std::nullopt},
                    ArrayCase{"Unquoted", "[a]", std::nullopt}, ArrayCase{"NotAnArray", "'a'", std::nullopt}),
    CaseName());

TEST(CommandOutput, IsWhatTheProgramPrints) {
  EXPECT_EQ(CommandOutput({"printf", "%s\\n", "one two"}, std::chrono::seconds(30)), "one two\n");
  EXPECT_EQ(CommandOutput({"sh", "-c", "echo printed; echo hidden >&2; exit 3"}, std::chrono::seconds(30)),
            std::nullopt)
      << "a failure's output is not taken";
  EXPECT_EQ(CommandOutput({"/nonexistent/program"}, std::chrono::seconds(30)), std::nullopt);
  EXPECT_EQ(CommandOutput({}, std::chrono::seconds(30)), std::nullopt);
}

// A program that does not end is killed at the limit: its output so far is not taken.
TEST(CommandOutput, GivesUpOnAProgramThatDoesNotEnd) {
  // With exec the sleep takes the shell's place, so the process killed is the sleeping one and no
  // child is left holding the output open.
  EXPECT_EQ(CommandOutput({"sh", "-c", "echo started; exec sleep 600"}, std::chrono::milliseconds(200)),
            std::nullopt);
}

}  // namespace
