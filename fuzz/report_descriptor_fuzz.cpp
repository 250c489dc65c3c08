// Any bytes a device hands us as its report descriptor: the parser must stay inside them and give
// collections that make sense.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/report_descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly `size` bytes, so that reading one byte past the end is an ASan error.
  const std::vector<std::uint8_t> descriptor(data, data + size);
  for (const CollectionCaps& caps : ParseReportDescriptor(descriptor.data(), descriptor.size())) {
    for (std::uint16_t length :
         {caps.inputReportByteLength, caps.outputReportByteLength, caps.featureReportByteLength})
      if (length == 1) __builtin_trap();  // a report holds at least one byte besides its id
    for (std::size_t i = 0; i < caps.reportIds.size(); ++i)
      if (caps.reportIds[i] == 0 || (i > 0 && caps.reportIds[i] <= caps.reportIds[i - 1])) __builtin_trap();
  }
  return 0;
}
