// Tactora's command line: what each argument list asks for, and which are refused.
#include <gtest/gtest.h>

#include <QStringList>

#include "app/command_line.h"
#include "tests/support/case_name.h"

namespace {

// The defaults describe a plain start, so a row writes its fields only up to the last one that
// differs. For a refused list nothing after parsed is compared.
struct ArgumentsCase {
  const char* name;
  QStringList arguments;
  bool parsed;
  bool demo = false;
  QString demoState = {};
  bool trace = false;
  bool help = false;
};

class CommandLines : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLines, AskForWhatTheyName) {
  const ArgumentsCase& c = GetParam();
  AppCommandLine commandLine;
  // Stops here on a mismatch, printing the parser's own error, since the options below mean
  // something only after a successful parse.
  ASSERT_EQ(commandLine.Parse(c.arguments), c.parsed) << commandLine.errorText().toStdString();
  if (!c.parsed) {
    EXPECT_FALSE(commandLine.errorText().isEmpty());
    return;
  }
  const AppOptions options = commandLine.options();
  EXPECT_EQ(options.demo, c.demo);
  // QString treats null and empty as equal, so rows that write "" just to reach trace expect the
  // same as rows that leave the default.
  EXPECT_EQ(options.demoState, c.demoState);
  EXPECT_EQ(options.trace, c.trace);
  EXPECT_EQ(commandLine.helpRequested(), c.help);
}

// Each list starts with the program's name, as argv does; "Nothing" is therefore a list of one.
INSTANTIATE_TEST_SUITE_P(
    App, CommandLines,
    testing::Values(
        ArgumentsCase{"Nothing", {"Tactora"}, true}, ArgumentsCase{"Demo", {"Tactora", "--demo"}, true, true},
        // A state file is the demo controller's memory: it implies the demo.
        ArgumentsCase{"DemoStateAlone", {"Tactora", "--demo-state", "s.json"}, true, true, "s.json"},
        ArgumentsCase{
            "DemoStateWithEquals", {"Tactora", "--demo-state=s.json", "--demo"}, true, true, "s.json"},
        ArgumentsCase{"Trace", {"Tactora", "--trace"}, true, false, "", true},
        ArgumentsCase{"Help", {"Tactora", "--trace", "--help"}, true, false, "", true, true},
        ArgumentsCase{"UnknownOption", {"Tactora", "--demo", "-x"}, false},
        ArgumentsCase{"DemoStateWithoutFile", {"Tactora", "--demo-state"}, false},
        ArgumentsCase{"EmptyDemoState", {"Tactora", "--demo-state", ""}, false},
        ArgumentsCase{"EmptyDemoStateWithEquals", {"Tactora", "--demo-state="}, false},
        ArgumentsCase{"QtsOwnOption", {"Tactora", "-platform", "offscreen"}, false},
        ArgumentsCase{"StrayArgument", {"Tactora", "demo"}, false}),
    CaseName());

// The table above asks only for some error text; this pins the wording, with the offending
// argument quoted in it.
TEST(CommandLine, AStrayArgumentIsNamed) {
  AppCommandLine commandLine;
  ASSERT_FALSE(commandLine.Parse({"Tactora", "demo"}));
  EXPECT_EQ(commandLine.errorText(), "Unexpected argument 'demo'.");
}

// The help text is taken from an object that has parsed nothing, so it must not depend on Parse.
TEST(CommandLine, HelpListsEveryOption) {
  const QString help = AppCommandLine().helpText();
  for (const char* option : {"--help", "--version", "--demo", "--demo-state <file>", "--trace"})
    EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

}  // namespace
