// Parameterised cases print as their names rather than as bytes when a test fails. The cases live
// in each test file's unnamed namespace, so this must too for gtest to find it.
#pragma once

#include <ostream>

namespace {

template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

}  // namespace
