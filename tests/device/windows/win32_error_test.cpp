// Windows' errors as the link reads them: the portable condition it compares with, and the
// system's own text.
#include "device/windows/win32_error.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/case_name.h"

namespace {

// Checks the std::error_code that Win32Error makes from a Windows code: it must equal a portable
// std::errc and still hold the original number. The table covers codes that have a portable
// counterpart; the single tests cover one that has none, the message text, and LastWin32Error
// reading the calling thread's error.
struct ErrorCase {
  const char* name;
  DWORD code;
  std::errc condition;
};

class Win32ErrorCondition : public testing::TestWithParam<ErrorCase> {};

TEST_P(Win32ErrorCondition, ComparesEqualToWhatTheLinkLooksFor) {
  const std::error_code error = Win32Error(GetParam().code);
  // The category's mapping decides this, not the numbers: ERROR_ACCESS_DENIED is 5 and
  // permission_denied is 13, yet they must compare equal.
  EXPECT_EQ(error, GetParam().condition);
  EXPECT_EQ(error.value(), static_cast<int>(GetParam().code)) << "the number Windows gave is kept";
}

INSTANTIATE_TEST_SUITE_P(
    WindowsBackend, Win32ErrorCondition,
    testing::Values(ErrorCase{"accessDenied", ERROR_ACCESS_DENIED, std::errc::permission_denied},
                    ErrorCase{"fileNotFound", ERROR_FILE_NOT_FOUND, std::errc::no_such_file_or_directory},
                    ErrorCase{"deviceNotConnected", ERROR_DEVICE_NOT_CONNECTED, std::errc::no_such_device},
                    ErrorCase{"generalFailure", ERROR_GEN_FAILURE, std::errc::io_error},
                    ErrorCase{"sharingViolation", ERROR_SHARING_VIOLATION,
                              std::errc::device_or_resource_busy},
                    ErrorCase{"operationAborted", ERROR_OPERATION_ABORTED, std::errc::operation_canceled}),
    CaseName());

TEST(Win32Error, AnUnmappedCodeIsOnlyItself) {
  const std::error_code error = Win32Error(ERROR_INVALID_FUNCTION);
  EXPECT_NE(error, std::errc::permission_denied);
  EXPECT_NE(error, std::errc::no_such_device);
  // A condition left in the Windows category cannot equal a std::errc, whose conditions belong to
  // the generic category.
  EXPECT_EQ(error.default_error_condition().category(), Win32Category());
}

TEST(Win32Error, CarriesTheSystemsTextWithoutItsLineBreak) {
  const std::string text = Win32Error(ERROR_ACCESS_DENIED).message();
  // Leaves out the first letter, so either case of it passes.
  EXPECT_NE(text.find("ccess"), std::string::npos) << text;
  // Must come before back(), which is undefined on an empty string.
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), '\n');
}

TEST(Win32Error, ACodeTheSystemHasNoTextForIsNamedByNumber) {
  // The number is written in decimal: 0x2FFFFFFF gives "Windows error 805306367".
  EXPECT_EQ(Win32Error(0x2FFFFFFF).message(), "Windows error " + std::to_string(0x2FFFFFFF));
}

TEST(Win32Error, TheLastErrorIsTheThreadsOwn) {
  ::SetLastError(ERROR_DEVICE_NOT_CONNECTED);
  EXPECT_EQ(LastWin32Error(), std::errc::no_such_device);
}

}  // namespace
