#include "device/linux/utf.h"

#include <cstdint>

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the sequence at `pos` and moves past it. A sequence that breaks off costs its lead byte only;
// a whole one that is overlong, a surrogate or beyond U+10FFFF becomes one U+FFFD.
char32_t DecodeOne(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  std::size_t length;
  char32_t cp;
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    length = 1, cp = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2, cp = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3, cp = lead & 0x07, smallest = 0x10000;
  } else {
    return REPLACEMENT_CHARACTER;
  }
  if (text.size() - pos < length) return REPLACEMENT_CHARACTER;
  for (std::size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(byte)) return REPLACEMENT_CHARACTER;
    cp = cp << 6 | (byte & 0x3F);
  }
  pos += length;
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (cp < smallest || cp > 0x10FFFF || surrogate) return REPLACEMENT_CHARACTER;
  return cp;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string result;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = DecodeOne(text, pos);
    if (cp < 0x10000) {
      result += static_cast<char16_t>(cp);
    } else {
      result += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      result += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return result;
}
