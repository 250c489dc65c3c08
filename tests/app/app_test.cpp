// The command line.
#include <gtest/gtest.h>

#include <QStringList>

#include "app/tactora_app.h"
#include "tests/support/case_name.h"

namespace {

struct ArgumentsCase {
  const char* name;
  QStringList arguments;
  bool demo;
};

class CommandLines : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLines, OnlyDemoIsHeard) { EXPECT_EQ(IsDemoRequested(GetParam().arguments), GetParam().demo); }

INSTANTIATE_TEST_SUITE_P(
    App, CommandLines,
    testing::Values(ArgumentsCase{"ProgramAlone", {"Tactora"}, false},
                    ArgumentsCase{"Demo", {"Tactora", "--demo"}, true},
                    ArgumentsCase{"DemoAfterOtherArguments", {"Tactora", "-x", "file", "--demo"}, true},
                    // The first argument is the program's own name, never an option.
                    ArgumentsCase{"DemoInTheProgramsPlace", {"--demo"}, false},
                    ArgumentsCase{"DemoWithAValue", {"Tactora", "--demo=1"}, false},
                    ArgumentsCase{"DemoWithoutDashes", {"Tactora", "demo"}, false}),
    CaseName());

}  // namespace
