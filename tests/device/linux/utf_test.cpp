/*
 * Converts each UTF-8 string in one table with Utf8ToUtf16 and compares the whole UTF-16 result,
 * so malformed bytes must become U+FFFD without losing the valid text around them.
 */
#include "device/linux/utf.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u16string expected;
};

class SerialFromUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(SerialFromUtf8, BecomesValidUtf16) { EXPECT_EQ(Utf8ToUtf16(GetParam().bytes), GetParam().expected); }

// A complete but forbidden sequence such as C0 AF or ED A0 80 yields one U+FFFD, while the cut-off
// E2 82 yields two, one per byte. The stray continuation is split into two literals because B is a
// hex digit and would be read into the \x80 escape.
INSTANTIATE_TEST_SUITE_P(Utf8ToUtf16, SerialFromUtf8,
                         testing::Values(Utf8Case{"ascii", "TC-4070-000123", u"TC-4070-000123"},
                                         Utf8Case{"twoAndThreeBytes", "\xC3\xA9\xE2\x82\xAC",
                                                  u"\u00E9\u20AC"},
                                         Utf8Case{"outsideTheBasicPlane", "\xF0\x9F\x98\x80", u"\U0001F600"},
                                         Utf8Case{"strayContinuation",
                                                  "A\x80"
                                                  "B",
                                                  u"A\uFFFDB"},
                                         Utf8Case{"cutShortAtTheEnd", "A\xE2\x82", u"A\uFFFD\uFFFD"},
                                         Utf8Case{"overlong", "\xC0\xAF", u"\uFFFD"},
                                         Utf8Case{"encodedSurrogate", "\xED\xA0\x80", u"\uFFFD"},
                                         Utf8Case{"beyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD"}),
                         CaseName());

}  // namespace
