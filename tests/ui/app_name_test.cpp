// The application name and the build time.
#include "ui/app_name.h"

#include <gtest/gtest.h>

#include <cctype>

#include "tests/support/case_name.h"
#include "ui/build_time.h"

namespace {

// One executable path and the name it must yield; `name` takes no part in the check.
struct NameCase {
  const char* name;
  const char* path;
  const char* applicationName;
};

class ApplicationNames : public testing::TestWithParam<NameCase> {};

TEST_P(ApplicationNames, AreTheFileNameWithoutItsLastExtension) {
  EXPECT_EQ(ApplicationNameFromPath(GetParam().path), GetParam().applicationName);
}

// The dotted name shows which dot counts: "touch.panel.bin" must keep "touch.panel", where cutting
// at the first dot would leave "touch". The Windows path uses forward slashes, the separator Qt
// expects in paths on every platform.
INSTANTIATE_TEST_SUITE_P(
    App, ApplicationNames,
    testing::Values(NameCase{"InstalledProgram", "/usr/bin/Tactora", "Tactora"},
                    NameCase{"WindowsProgram", "C:/Program Files/Tactora/Tactora.exe", "Tactora"},
                    NameCase{"DotsInTheName", "/opt/tools/touch.panel.bin", "touch.panel"},
                    NameCase{"BareName", "Tactora", "Tactora"}),
    CaseName());

// The name comes from the path of the running file, so this holds only while the test binary is
// called ui_tests.
TEST(ApplicationName, IsThatOfTheRunningExecutable) { EXPECT_EQ(ApplicationName(), "ui_tests"); }

// `date` and `time` stand in for __DATE__ and __TIME__; an empty `formatted` marks a date that
// must be refused.
struct BuildTimeCase {
  const char* name;
  const char* date;
  const char* time;
  const char* formatted;
};

class BuildTimes : public testing::TestWithParam<BuildTimeCase> {};

TEST_P(BuildTimes, AreFormattedWithTheirWeekday) {
  EXPECT_EQ(FormatBuildTime(GetParam().date, GetParam().time), GetParam().formatted);
}

// 29 February passes for 2024 but not for 2023, which has no such day. "Jan 12" is refused by its
// length alone, 6 characters instead of 11.
INSTANTIATE_TEST_SUITE_P(
    App, BuildTimes,
    testing::Values(BuildTimeCase{"SingleDigitDay", "Jan  5 2024", "09:03:07", "Fri Jan 05 09:03:07 2024"},
                    BuildTimeCase{"LeapDay", "Feb 29 2024", "23:59:59", "Thu Feb 29 23:59:59 2024"},
                    BuildTimeCase{"LastDayOf1999", "Dec 31 1999", "00:00:00", "Fri Dec 31 00:00:00 1999"},
                    BuildTimeCase{"Wednesday", "Sep 16 2026", "12:00:00", "Wed Sep 16 12:00:00 2026"},
                    BuildTimeCase{"LeapDayOfACommonYear", "Feb 29 2023", "10:00:00", ""},
                    BuildTimeCase{"UnknownMonth", "Foo 12 2024", "10:00:00", ""},
                    BuildTimeCase{"NoYear", "Jan 12", "10:00:00", ""}),
    CaseName());

// "Ddd Mmm dd hh:mm:ss yyyy": 'A' an upper-case letter, 'a' a lower-case one, '9' a digit.
bool HasForm(const std::string& text, const std::string& form) {
  // Equal lengths keep text[i] in range below, and make an empty text fail against a non-empty
  // form.
  if (text.size() != form.size()) return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    // The <cctype> functions are undefined for negative values, which a plain char may hold.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool fits = form[i] == 'A'   ? std::isupper(c)
                      : form[i] == 'a' ? std::islower(c)
                      : form[i] == '9' ? std::isdigit(c)
                                       : text[i] == form[i];
    if (!fits) return false;
  }
  return true;
}

// The value differs from build to build, so only its shape can be checked.
TEST(BuildTime, HasTheFormOfATimestamp) {
  EXPECT_TRUE(HasForm(g_strBuildTime, "Aaa Aaa 99 99:99:99 9999")) << g_strBuildTime;
}

}  // namespace
