// Any text in a demo state file: the reader must answer with a retained setting or a problem, never
// crash or throw, and a setting it accepts must read back the same from the text written of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "sim/controller.h"
#include "sim/demo_state_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::variant<ParameterBlock, std::string> read = ReadDemoState(text);
  const ParameterBlock* retained = std::get_if<ParameterBlock>(&read);
  if (!retained) return 0;
  const std::variant<ParameterBlock, std::string> again = ReadDemoState(DemoStateText(*retained));
  if (!std::holds_alternative<ParameterBlock>(again) ||
      EncodeParameterBlock(std::get<ParameterBlock>(again)) != EncodeParameterBlock(*retained))
    std::abort();
  return 0;
}
