// Any 64 bytes a controller may send: the reply and touch-report decoders, and the serial number's
// UTF-8, must hold their promises for every one of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "device/linux/utf.h"
#include "device/protocol.h"

namespace {

bool HasUnpairedSurrogate(const std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
    const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
    if (low) return true;
    if (high && (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)) return true;
    if (high) ++i;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReportBuffer report{};
  std::copy_n(data, std::min(size, report.size()), report.begin());

  if (DecodeParameterBlock(report) && (report[0] != REPLY_HEADER || report[1] != CMD_QUERY_PARAMETERS))
    __builtin_trap();
  const TouchSample sample = DecodeTouchSample(report);
  const bool allZero = std::all_of(report.begin(), report.end(), [](std::uint8_t b) { return b == 0; });
  if (sample.empty != allZero) __builtin_trap();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (HasUnpairedSurrogate(Utf8ToUtf16(text))) __builtin_trap();
  return 0;
}
