// Tactora's command line: what each argument list asks for, and which are refused.
#include <gtest/gtest.h>

#include <QStringList>

#include "app/command_line.h"
#include "tests/support/case_name.h"

namespace {

// One command line and what parsing it should give. Rows fill the fields by position, so a new
// field belongs at the end with a default, or the existing rows shift. A refused row stops at
// `parsed`, as the later fields are not compared for it.
struct ArgumentsCase {
  const char* name;
  // The first element stands for the program's name, as in argv.
  QStringList arguments;
  bool parsed;
  bool demo = false;
  QString demoState = {};
  bool trace = false;
  bool help = false;
  QString language = {};
};

class CommandLines : public testing::TestWithParam<ArgumentsCase> {};

// Parses the row's arguments with a fresh AppCommandLine, then compares the resulting options
// field by field, or for a refused row only asks that there be an error text.
TEST_P(CommandLines, AskForWhatTheyName) {
  const ArgumentsCase& c = GetParam();
  AppCommandLine commandLine;
  // ASSERT rather than EXPECT: after a wrong verdict the options would mean nothing. The parser's
  // own error text is printed with the failure.
  ASSERT_EQ(commandLine.Parse(c.arguments), c.parsed) << commandLine.errorText().toStdString();
  if (!c.parsed) {
    EXPECT_FALSE(commandLine.errorText().isEmpty());
    return;
  }
  const AppOptions options = commandLine.options();
  EXPECT_EQ(options.demo, c.demo);
  // Rows leave this out or write "", one a null QString and the other an empty one; Qt's == takes
  // the two as equal.
  EXPECT_EQ(options.demoState, c.demoState);
  EXPECT_EQ(options.trace, c.trace);
  EXPECT_EQ(commandLine.helpRequested(), c.help);
  EXPECT_EQ(options.language, c.language);
}

// In the Help row, for example, true, false, "", true, true reads as parsed, no demo, no state
// file, trace on, help asked for: --help does not cancel the options beside it.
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
        ArgumentsCase{"StrayArgument", {"Tactora", "demo"}, false},
        ArgumentsCase{"Language", {"Tactora", "--lang", "zh_TW"}, true, false, "", false, false, "zh_TW"},
        ArgumentsCase{"English", {"Tactora", "--lang=en", "--demo"}, true, true, "", false, false, "en"},
        // Any other would quietly be English.
        ArgumentsCase{"LanguageWithoutCatalogue", {"Tactora", "--lang", "nl"}, false},
        ArgumentsCase{"LanguageSpelledAsALocale", {"Tactora", "--lang", "zh-CN"}, false},
        ArgumentsCase{"LanguageWithoutValue", {"Tactora", "--lang"}, false}),
    CaseName());

TEST(CommandLine, AStrayArgumentIsNamed) {
  AppCommandLine commandLine;
  ASSERT_FALSE(commandLine.Parse({"Tactora", "demo"}));
  EXPECT_EQ(commandLine.errorText(), "Unexpected argument 'demo'.");
}

// The whole message is compared, so adding, dropping or reordering a language changes this
// expectation too.
TEST(CommandLine, AnUnknownLanguageIsNamedWithTheOnesThereAre) {
  AppCommandLine commandLine;
  ASSERT_FALSE(commandLine.Parse({"Tactora", "--lang", "nl"}));
  EXPECT_EQ(commandLine.errorText(),
            "--lang takes en or one of zh_CN, zh_TW, es, de, fr, pt_BR, ru, tr, ja, ko, not 'nl'.");
}

TEST(CommandLine, HelpListsEveryOption) {
  const QString help = AppCommandLine().helpText();
  for (const char* option :
       {"--help", "--version", "--demo", "--demo-state <file>", "--trace", "--lang <language>"})
    EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

}  // namespace
