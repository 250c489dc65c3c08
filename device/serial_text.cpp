/*
 * Cuts a UTF-16 serial to what the buffer holds, then walks it one character at a time, joining
 * surrogate pairs and encoding each code point through EncodeUtf8. Two limits apply in turn, code
 * units on the input and bytes on the output.
 */
#include "device/serial_text.h"

#include <algorithm>

namespace {

constexpr std::size_t SERIAL_MAX_CODE_UNITS = 127;  // 256-byte buffer, terminator included
constexpr std::size_t SERIAL_MAX_TEXT_BYTES = 255;  // 256 bytes of narrow text, terminator included
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::string EncodeUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 gives 0xC3 0xA9: the top bits go into the lead byte, the low six into the
    // continuation.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace

std::string SerialToNarrowText(std::u16string_view serial) {
  // Without a NUL, find gives npos and the minimum picks 127. A pair split by that cut leaves a
  // lone high surrogate, which becomes U+FFFD.
  serial = serial.substr(0, std::min(serial.find(u'\0'), SERIAL_MAX_CODE_UNITS));
  std::string text;
  for (std::size_t i = 0; i < serial.size(); ++i) {
    char32_t cp = serial[i];
    if (IsHighSurrogate(serial[i]) && i + 1 < serial.size() && IsLowSurrogate(serial[i + 1])) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600; the extra increment skips the low
      // half.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (serial[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(serial[i]) || IsLowSurrogate(serial[i])) {
      cp = REPLACEMENT_CHARACTER;
    }
    const std::string encoded = EncodeUtf8(cp);
    // Whole characters only, so the text stays valid UTF-8 when it has to be cut.
    if (text.size() + encoded.size() > SERIAL_MAX_TEXT_BYTES) break;
    text += encoded;
  }
  return text;
}
