// Every parameterised case carries a `name` in words. The suite's name generator lists the case
// under it, and PrintTo prints it instead of the case's bytes when a test fails. The cases live in
// each test file's unnamed namespace, so these must too for gtest to find PrintTo.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The name generator of every INSTANTIATE_TEST_SUITE_P.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace
