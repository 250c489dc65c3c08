/*
 * Checks how a UTF-16 serial number becomes UTF-8 text: it ends at an embedded NUL, turns each
 * unpaired surrogate into U+FFFD, and is cut at a fixed capacity without breaking a character.
 */
#include "device/serial_text.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace {

struct SerialCase {
  const char* name;
  std::u16string serial;
  std::string text;
};

class SerialText : public testing::TestWithParam<SerialCase> {};

TEST_P(SerialText, IsValidUtf8) { EXPECT_EQ(SerialToNarrowText(GetParam().serial), GetParam().text); }

// stopsAtNul passes the length 5 because the plain literal would end at the NUL. In loneHigh the
// literal is split so that B is not read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Link, SerialText,
    testing::Values(SerialCase{"ascii", u"AB-12-CD", "AB-12-CD"}, SerialCase{"empty", u"", ""},
                    SerialCase{"stopsAtNul", std::u16string(u"AB\0CD", 5), "AB"},
                    SerialCase{"bmp", u"\u00E9\u4E2D", "\xC3\xA9\xE4\xB8\xAD"},
                    SerialCase{"surrogatePair", u"\U0001F600", "\xF0\x9F\x98\x80"},
                    SerialCase{"loneHigh", std::u16string{u'A', char16_t(0xD800), u'B'},
                               "A\xEF\xBF\xBD"
                               "B"},
                    SerialCase{"loneLowFirst", std::u16string{char16_t(0xDC00), char16_t(0xD800)},
                               "\xEF\xBF\xBD\xEF\xBF\xBD"},
                    SerialCase{"highAtEnd", std::u16string{u'Z', char16_t(0xDBFF)}, "Z\xEF\xBF\xBD"}),
    CaseName());

// A USB string descriptor holds at most 255 bytes, two of them header, which leaves 126 UTF-16
// units.
TEST(SerialTextLength, TheLongestUsbStringIsShownWhole) {
  const std::u16string serial(126, u'7');
  EXPECT_EQ(SerialToNarrowText(serial), std::string(126, '7'));
}

TEST(SerialTextLength, StopsAtTheBufferAndNeverSplitsACharacter) {
  EXPECT_EQ(SerialToNarrowText(std::u16string(200, u'x')).size(), 127u);
  // 127 three-byte characters would be 381 bytes: the text keeps 85 whole ones (255 bytes).
  const std::string text = SerialToNarrowText(std::u16string(127, u'\u4E2D'));
  // The last three bytes, 252 to 254, must form a whole character.
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text.substr(252), "\xE4\xB8\xAD");
}

}  // namespace
