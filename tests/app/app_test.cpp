// The command line.
#include <gtest/gtest.h>

#include <QStringList>

#include "app/tactora_app.h"

namespace {

struct ArgumentsCase {
  QStringList arguments;
  bool demo;
};

class CommandLines : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLines, OnlyDemoIsHeard) { EXPECT_EQ(IsDemoRequested(GetParam().arguments), GetParam().demo); }

INSTANTIATE_TEST_SUITE_P(App, CommandLines,
                         testing::Values(ArgumentsCase{{"Tactora"}, false},
                                         ArgumentsCase{{"Tactora", "--demo"}, true},
                                         ArgumentsCase{{"Tactora", "-x", "file", "--demo"}, true},
                                         ArgumentsCase{{"--demo"}, false},
                                         ArgumentsCase{{"Tactora", "--demo=1"}, false},
                                         ArgumentsCase{{"Tactora", "demo"}, false}),
                         [](const auto& info) { return "Arguments" + std::to_string(info.index); });

}  // namespace
